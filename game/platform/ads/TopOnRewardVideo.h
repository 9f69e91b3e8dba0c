#pragma once
// The TopOn rewarded-video placement: loads, answers readiness, shows with the caller's reward,
// and logs the SDK's events. The reward reaches the callback of the latest show request.
#include <memory>
#include <string>

#include "engine/scene/Component.h"
#include "game/platform/ads/ITopOnSdk.h"
#include "game/platform/ads/RewardVideoCallBack.h"

namespace game {

class TopOnRewardVideo : public eng::Component, public IATRewardedVideoListener {
public:
    std::string placementId = "b1f5e2d3c4a0002";  // built in until Init replaces it
    std::string scenarioId = "Default";
    RewardVideoCallBack rewardCallBack;  // of the latest show request

    void Init(const std::string& pId, const std::string& sId);
    void LoadRewardVideo();
    bool IsReady();
    void ShowRewardVideo(RewardVideoCallBack callBack);

    void Start() override;
    void OnDestroy() override;

    void onAdLoad(const std::string& placementId) override;
    void onAdLoadFail(const std::string& placementId, const ATAdError& error) override;
    void startLoadingADSource(const std::string& placementId, const ATCallbackInfo& info) override;
    void finishLoadingADSource(const std::string& placementId, const ATCallbackInfo& info) override;
    void failToLoadADSource(const std::string& placementId, const ATCallbackInfo& info, const ATAdError& error) override;
    void startBiddingADSource(const std::string& placementId, const ATCallbackInfo& info) override;
    void finishBiddingADSource(const std::string& placementId, const ATCallbackInfo& info) override;
    void failBiddingADSource(const std::string& placementId, const ATCallbackInfo& info, const ATAdError& error) override;
    void onAdClick(const std::string& placementId, const ATCallbackInfo& info) override;
    void onReward(const std::string& placementId, const ATCallbackInfo& info) override;
    void onAdVideoClosedEvent(const std::string& placementId, const ATCallbackInfo& info) override;
    void onAdVideoEndEvent(const std::string& placementId, const ATCallbackInfo& info) override;
    void onAdVideoStartEvent(const std::string& placementId, const ATCallbackInfo& info) override;
    void onRewardedVideoAdAgainPlayStart(const std::string& placementId, const ATCallbackInfo& info) override;
    void onRewardedVideoAdAgainPlayFail(const std::string& placementId, const ATAdError& error) override;
    void onRewardedVideoAdAgainPlayEnd(const std::string& placementId, const ATCallbackInfo& info) override;
    void onRewardedVideoAdAgainPlayClicked(const std::string& placementId, const ATCallbackInfo& info) override;
    void onAgainReward(const std::string& placementId, const ATCallbackInfo& info) override;

private:
    std::weak_ptr<ITopOnSdk> subscribed_;
    // One reward per show request, however often the network reports it.
    bool rewardPaid_ = true;
};

}  // namespace game
