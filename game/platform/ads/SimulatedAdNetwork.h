#pragma once
// The ad network of the desktop build and of the tests: loads finish after a delay (or fail when
// told to), readiness is answered truthfully, and a shown ad is a full-screen screen over the UI
// with the picture, a countdown and a close button. Every answer reaches the listeners on the
// main thread through the scheduler, on a later frame than the request.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Handle.h"
#include "game/platform/ads/ITopOnSdk.h"

namespace eng {
class EngineContext;
}

namespace game {

class SimulatedAdScreen;

class SimulatedAdNetwork : public ITopOnSdk, public std::enable_shared_from_this<SimulatedAdNetwork> {
public:
    struct Settings {
        float loadSeconds = 1.0f;           // real seconds from a load request to its answer
        bool failLoads = false;             // every load answers with a failure
        bool failInit = false;
        float interSeconds = 5.0f;          // length of an interstitial
        float interCloseAfter = 3.0f;       // its close button appears after this long
        float rewardSeconds = 15.0f;        // length of a rewarded video; the reward needs all of it
        float rewardCloseAfter = 5.0f;      // closing before the end forfeits the reward
        int location = kLocationOutOfEU;
        int gdprLevel = kGDPRUnknown;
        bool euTraffic = false;
        std::string picture = "UI/Art/AdsImage/ad_0";
    };
    Settings settings;

    enum class Kind { Interstitial, RewardedVideo };

    // Answers through the context's scheduler and shows its ads in the context's world.
    explicit SimulatedAdNetwork(eng::EngineContext& ctx) : ctx_(ctx) {}
    eng::EngineContext& engine() const { return ctx_; }

    // ITopOnSdk
    void setChannel(const std::string& channel) override { channel_ = channel; }
    void setSubChannel(const std::string& subChannel) override { subChannel_ = subChannel; }
    void initCustomMap(const ATStringMap& map) override { customMap_ = map; }
    void setLogDebug(bool on) override { logDebug_ = on; }
    int getGDPRLevel() override { return settings.gdprLevel; }
    bool isEUTraffic() override { return settings.euTraffic; }
    void getUserLocation(std::shared_ptr<IATGetUserLocationListener> listener) override;
    void setDownloadListener(std::shared_ptr<IATDownloadListener> listener) override { download_ = listener; }
    void initSDK(const std::string& appId, const std::string& appKey, std::shared_ptr<IATSDKInitListener> listener) override;
    void showGDPRAuth() override { ++consentDialogs_; }
    void loadInterstitialAd(const std::string& placementId, const ATStringMap& extra) override;
    bool hasInterstitialAdReady(const std::string& placementId) override;
    void showInterstitialAd(const std::string& placementId) override;
    void loadVideoAd(const std::string& placementId, const ATStringMap& extra) override;
    bool hasAdReady(const std::string& placementId) override;
    void showAd(const std::string& placementId) override;
    void addInterstitialListener(IATInterstitialAdListener* listener) override;
    void removeInterstitialListener(IATInterstitialAdListener* listener) override;
    void addRewardedVideoListener(IATRewardedVideoListener* listener) override;
    void removeRewardedVideoListener(IATRewardedVideoListener* listener) override;

    // What the game has asked so far (tests).
    int loadRequests(Kind kind) const { return kind == Kind::Interstitial ? interLoads_ : videoLoads_; }
    int showRequests(Kind kind) const { return kind == Kind::Interstitial ? interShows_ : videoShows_; }
    const std::string& channel() const { return channel_; }
    const std::string& subChannel() const { return subChannel_; }
    const ATStringMap& customMap() const { return customMap_; }
    bool logDebug() const { return logDebug_; }
    const std::string& initAppId() const { return appId_; }
    bool initAppKeyMatches(const std::string& key) const { return appKey_ == key; }
    int initCalls() const { return initCalls_; }
    int consentDialogs() const { return consentDialogs_; }
    const ATStringMap& lastExtra(Kind kind) const { return kind == Kind::Interstitial ? interExtra_ : videoExtra_; }
    IATDownloadListener* downloadListener() const { return download_.lock().get(); }

    // The ad on screen, if any.
    SimulatedAdScreen* screen() const;
    // Makes a placement ready at once, as if its load had just finished (tests).
    void makeReady(Kind kind, const std::string& placementId);

    // Called by the ad screen.
    void screenShown(Kind kind, const std::string& placementId);
    void screenFinished(Kind kind, const std::string& placementId);
    void screenClosed(Kind kind, const std::string& placementId, bool watchedToTheEnd);

private:
    struct Placement {
        bool loading = false;
        bool ready = false;
    };
    std::map<std::string, Placement>& placements(Kind kind) { return kind == Kind::Interstitial ? inter_ : video_; }
    void load(Kind kind, const std::string& placementId);
    void show(Kind kind, const std::string& placementId);
    // Runs `fn` on a later frame, on real time, unless the network has been replaced by then.
    void deliver(float delay, std::function<void(SimulatedAdNetwork&)> fn);
    template <class L, class F>
    void each(const std::vector<L*>& listeners, F fn);
    ATCallbackInfo info(Kind kind, const std::string& placementId) const;

    eng::EngineContext& ctx_;
    std::string channel_, subChannel_, appId_, appKey_;
    ATStringMap customMap_, interExtra_, videoExtra_;
    bool logDebug_ = false;
    int initCalls_ = 0, consentDialogs_ = 0;
    int interLoads_ = 0, videoLoads_ = 0, interShows_ = 0, videoShows_ = 0;
    std::map<std::string, Placement> inter_, video_;
    std::vector<IATInterstitialAdListener*> interListeners_;
    std::vector<IATRewardedVideoListener*> videoListeners_;
    std::weak_ptr<IATDownloadListener> download_;
    eng::Handle<SimulatedAdScreen> screen_;
};

}  // namespace game
