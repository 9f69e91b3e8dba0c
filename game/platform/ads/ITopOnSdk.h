#pragma once
// What the game asks of the TopOn ad network's SDK, and the listeners through which the SDK
// answers. The desktop and the tests use SimulatedAdNetwork; an Android binding implements the
// same interface. Every listener call arrives on the main thread, never from inside a request.
#include <map>
#include <memory>
#include <string>

namespace eng {
class EngineContext;
}

namespace game {

// The SDK's callback information of one event, as JSON, and the ad-source part of it.
struct ATCallbackInfo {
    std::string json = "{}";
    std::string adSourceJson = "{}";
};

struct ATAdError {
    std::string code;
    std::string message;
};

// Events every ad kind reports.
class IATAdLoadListener {
public:
    virtual ~IATAdLoadListener() = default;
    virtual void onAdLoad(const std::string& placementId) = 0;
    virtual void onAdLoadFail(const std::string& placementId, const ATAdError& error) = 0;
    virtual void startLoadingADSource(const std::string& placementId, const ATCallbackInfo& info) = 0;
    virtual void finishLoadingADSource(const std::string& placementId, const ATCallbackInfo& info) = 0;
    virtual void failToLoadADSource(const std::string& placementId, const ATCallbackInfo& info, const ATAdError& error) = 0;
    virtual void startBiddingADSource(const std::string& placementId, const ATCallbackInfo& info) = 0;
    virtual void finishBiddingADSource(const std::string& placementId, const ATCallbackInfo& info) = 0;
    virtual void failBiddingADSource(const std::string& placementId, const ATCallbackInfo& info, const ATAdError& error) = 0;
    virtual void onAdClick(const std::string& placementId, const ATCallbackInfo& info) = 0;
};

class IATInterstitialAdListener : public IATAdLoadListener {
public:
    virtual void onAdClose(const std::string& placementId, const ATCallbackInfo& info) = 0;
    virtual void onShow(const std::string& placementId, const ATCallbackInfo& info) = 0;
    virtual void onAdShowFail(const std::string& placementId, const ATAdError& error) = 0;
    virtual void startVideoPlayback(const std::string& placementId, const ATCallbackInfo& info) = 0;
    virtual void endVideoPlayback(const std::string& placementId, const ATCallbackInfo& info) = 0;
    virtual void failVideoPlayback(const std::string& placementId, const ATCallbackInfo& info) = 0;
};

class IATRewardedVideoListener : public IATAdLoadListener {
public:
    virtual void onReward(const std::string& placementId, const ATCallbackInfo& info) = 0;
    virtual void onAdVideoClosedEvent(const std::string& placementId, const ATCallbackInfo& info) = 0;
    virtual void onAdVideoEndEvent(const std::string& placementId, const ATCallbackInfo& info) = 0;
    virtual void onAdVideoStartEvent(const std::string& placementId, const ATCallbackInfo& info) = 0;
    virtual void onRewardedVideoAdAgainPlayStart(const std::string& placementId, const ATCallbackInfo& info) = 0;
    virtual void onRewardedVideoAdAgainPlayFail(const std::string& placementId, const ATAdError& error) = 0;
    virtual void onRewardedVideoAdAgainPlayEnd(const std::string& placementId, const ATCallbackInfo& info) = 0;
    virtual void onRewardedVideoAdAgainPlayClicked(const std::string& placementId, const ATCallbackInfo& info) = 0;
    virtual void onAgainReward(const std::string& placementId, const ATCallbackInfo& info) = 0;
};

class IATSDKInitListener {
public:
    virtual ~IATSDKInitListener() = default;
    virtual void initSuccess() = 0;
    virtual void initFail(const std::string& msg) = 0;
};

class IATGetUserLocationListener {
public:
    virtual ~IATGetUserLocationListener() = default;
    virtual void didGetUserLocation(int location) = 0;
};

class IATDownloadListener {
public:
    virtual ~IATDownloadListener() = default;
    virtual void onDownloadStart(const std::string& placementId, const ATCallbackInfo& info, long totalBytes,
                                 long currBytes, const std::string& fileName, const std::string& appName) = 0;
    virtual void onDownloadUpdate(const std::string& placementId, const ATCallbackInfo& info, long totalBytes,
                                  long currBytes, const std::string& fileName, const std::string& appName) = 0;
    virtual void onDownloadPause(const std::string& placementId, const ATCallbackInfo& info, long totalBytes,
                                 long currBytes, const std::string& fileName, const std::string& appName) = 0;
    virtual void onDownloadFail(const std::string& placementId, const ATCallbackInfo& info, long totalBytes,
                                long currBytes, const std::string& fileName, const std::string& appName) = 0;
    virtual void onDownloadFinish(const std::string& placementId, const ATCallbackInfo& info, long totalBytes,
                                  const std::string& fileName, const std::string& appName) = 0;
    virtual void onInstalled(const std::string& placementId, const ATCallbackInfo& info, const std::string& fileName,
                             const std::string& appName) = 0;
};

using ATStringMap = std::map<std::string, std::string>;

class ITopOnSdk {
public:
    // The SDK's location codes and consent levels.
    static constexpr int kLocationInEU = 1;
    static constexpr int kLocationOutOfEU = 2;
    static constexpr int kLocationUnknown = 3;
    static constexpr int kGDPRPersonalized = 0;
    static constexpr int kGDPRNonPersonalized = 1;
    static constexpr int kGDPRUnknown = 2;

    virtual ~ITopOnSdk() = default;

    virtual void setChannel(const std::string& channel) = 0;
    virtual void setSubChannel(const std::string& subChannel) = 0;
    virtual void initCustomMap(const ATStringMap& map) = 0;
    virtual void setLogDebug(bool on) = 0;
    virtual int getGDPRLevel() = 0;
    virtual bool isEUTraffic() = 0;
    // The listeners are held weakly: one that is gone by the time the answer comes hears nothing.
    virtual void getUserLocation(std::shared_ptr<IATGetUserLocationListener> listener) = 0;
    virtual void setDownloadListener(std::shared_ptr<IATDownloadListener> listener) = 0;
    virtual void initSDK(const std::string& appId, const std::string& appKey,
                         std::shared_ptr<IATSDKInitListener> listener) = 0;
    virtual void showGDPRAuth() = 0;

    virtual void loadInterstitialAd(const std::string& placementId, const ATStringMap& extra) = 0;
    virtual bool hasInterstitialAdReady(const std::string& placementId) = 0;
    virtual void showInterstitialAd(const std::string& placementId) = 0;
    virtual void loadVideoAd(const std::string& placementId, const ATStringMap& extra) = 0;
    virtual bool hasAdReady(const std::string& placementId) = 0;
    virtual void showAd(const std::string& placementId) = 0;

    // Event sources per ad kind; each event names its placement. A listener must be removed
    // before it goes away.
    virtual void addInterstitialListener(IATInterstitialAdListener* listener) = 0;
    virtual void removeInterstitialListener(IATInterstitialAdListener* listener) = 0;
    virtual void addRewardedVideoListener(IATRewardedVideoListener* listener) = 0;
    virtual void removeRewardedVideoListener(IATRewardedVideoListener* listener) = 0;
};

// The SDK the adapter talks to: the simulated network unless another one was installed.
namespace TopOnSdkHost {
// One per engine context.
ITopOnSdk& current(eng::EngineContext& ctx);
std::shared_ptr<ITopOnSdk> shared(eng::EngineContext& ctx);
// Installs an SDK (null: back to a fresh simulated network).
void install(eng::EngineContext& ctx, std::shared_ptr<ITopOnSdk> sdk);
}  // namespace TopOnSdkHost

}  // namespace game
