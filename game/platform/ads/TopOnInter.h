/*
 * Declares a component that is its own SDK listener: it registers itself in Start and withdraws in
 * OnDestroy, and between the two the SDK can call any of the overrides below.
 */
#pragma once
// The TopOn interstitial placement: loads, answers readiness, shows, and logs the SDK's events.
#include <memory>
#include <string>

#include "engine/scene/Component.h"
#include "game/platform/ads/ITopOnSdk.h"

namespace game {

// Because the SDK knows this object through its listener base, the object must not be moved or
// freed while it is subscribed.
class TopOnInter : public eng::Component, public IATInterstitialAdListener {
public:
    std::string placementId = "b1f5e2d3c4a0001";  // built in until Init replaces it
    std::string scenarioId = "Default";

    // Replaces both ids without contacting the SDK.
    void Init(const std::string& pId, const std::string& sId);
    void LoadInter();
    // Keeps no answer of its own, so the result holds only for the moment of the call.
    bool IsReady();
    void ShowInter();

    void Start() override;
    void OnDestroy() override;

    // The parameter has the same name as the field above; the definitions call it pId, so the
    // field stays visible there.
    void onAdLoad(const std::string& placementId) override;
    void onAdLoadFail(const std::string& placementId, const ATAdError& error) override;
    void startLoadingADSource(const std::string& placementId, const ATCallbackInfo& info) override;
    void finishLoadingADSource(const std::string& placementId, const ATCallbackInfo& info) override;
    void failToLoadADSource(const std::string& placementId, const ATCallbackInfo& info, const ATAdError& error) override;
    void startBiddingADSource(const std::string& placementId, const ATCallbackInfo& info) override;
    void finishBiddingADSource(const std::string& placementId, const ATCallbackInfo& info) override;
    void failBiddingADSource(const std::string& placementId, const ATCallbackInfo& info, const ATAdError& error) override;
    void onAdClick(const std::string& placementId, const ATCallbackInfo& info) override;
    void onAdClose(const std::string& placementId, const ATCallbackInfo& info) override;
    void onShow(const std::string& placementId, const ATCallbackInfo& info) override;
    void onAdShowFail(const std::string& placementId, const ATAdError& error) override;
    void startVideoPlayback(const std::string& placementId, const ATCallbackInfo& info) override;
    void endVideoPlayback(const std::string& placementId, const ATCallbackInfo& info) override;
    void failVideoPlayback(const std::string& placementId, const ATCallbackInfo& info) override;

private:
    // Weak, so the component does not keep the SDK alive. Empty before Start and again after
    // OnDestroy.
    std::weak_ptr<ITopOnSdk> subscribed_;  // the SDK whose events this placement hears
};

}  // namespace game
