#pragma once
// The TopOn adapter: initialises the network's SDK with the build's ids and answers the ad
// manager's requests through its interstitial and rewarded-video placements.
#include <memory>
#include <string>

#include "engine/scene/Handle.h"
#include "game/core/Singleton.h"
#include "game/platform/ads/ITopOnSdk.h"
#include "game/platform/ads/RewardVideoCallBack.h"

namespace eng {
class Log;
}

namespace game {

// Forward declarations are enough for the handles and pointers below; code that calls into a
// placement has to include its header.
class TopOnInter;
class TopOnRewardVideo;

class TopOnSDK : public Singleton<TopOnSDK> {
public:
    // The four ids stay empty until InitId runs, and each run overwrites them.
    std::string appId;
    std::string appKey;  // a credential: never logged
    std::string interId;
    std::string rewardVideoId;
    // Given to both placements by their Init calls; a change made after InitTopOn reaches them
    // only if InitInter and InitRewardVideo run again.
    std::string scenarioId = "Default";
    // May be empty, so go through Inter() and RewardVideo() instead of reading the handles
    // directly.
    eng::Handle<TopOnInter> inter;
    eng::Handle<TopOnRewardVideo> rewardVideo;

    // The test labels handed to the SDK at start-up.
    static inline const std::string kSubChannel = "trickdoor_test";
    static inline const std::string kCustomMapKey = "trickdoor_test_key";
    static inline const std::string kCustomMapValue = "trickdoor_test_value";

    class InitListener : public IATSDKInitListener {
    public:
        void initSuccess() override;
        void initFail(const std::string& msg) override;
        eng::Log* log = nullptr;  // where the answers are said; set before the SDK is started
    };
    class GetLocationListener : public IATGetUserLocationListener {
    public:
        void didGetUserLocation(int location) override;
        eng::EngineContext* ctx = nullptr;  // whose SDK to ask; set before the question goes out
    };
    class ATDownloadListener : public IATDownloadListener {
    public:
        void onDownloadStart(const std::string& placementId, const ATCallbackInfo& info, long totalBytes, long currBytes,
                             const std::string& fileName, const std::string& appName) override;
        void onDownloadUpdate(const std::string& placementId, const ATCallbackInfo& info, long totalBytes, long currBytes,
                              const std::string& fileName, const std::string& appName) override;
        void onDownloadPause(const std::string& placementId, const ATCallbackInfo& info, long totalBytes, long currBytes,
                             const std::string& fileName, const std::string& appName) override;
        void onDownloadFail(const std::string& placementId, const ATCallbackInfo& info, long totalBytes, long currBytes,
                            const std::string& fileName, const std::string& appName) override;
        void onDownloadFinish(const std::string& placementId, const ATCallbackInfo& info, long totalBytes,
                              const std::string& fileName, const std::string& appName) override;
        void onInstalled(const std::string& placementId, const ATCallbackInfo& info, const std::string& fileName,
                         const std::string& appName) override;
        eng::Log* log = nullptr;  // set before the SDK is started
    };

    void Awake() override;

    void InitId();
    // Calls InitId, InitInter and InitRewardVideo itself, so a caller needs just this one.
    void InitTopOn();
    void InitInter();
    void InitRewardVideo();
    void LoadRewardVideo();
    void ShowRewardVideo(RewardVideoCallBack callBack);
    void LoadInter();
    void ShowInter();

    // The fly tip of a video that is not ready, in the current language.
    std::string NotReadyTip();

private:
    // Both lookups return null, after logging an error, when no placement sits under this object.
    TopOnInter* Inter();
    TopOnRewardVideo* RewardVideo();

    // The listeners exist from construction, so InitTopOn can pass them on at once. None of them
    // has a pointer back to this component, so a late callback does not touch it.
    std::shared_ptr<InitListener> initListener_ = std::make_shared<InitListener>();
    std::shared_ptr<GetLocationListener> locationListener_ = std::make_shared<GetLocationListener>();
    std::shared_ptr<ATDownloadListener> downloadListener_ = std::make_shared<ATDownloadListener>();
};

}  // namespace game
