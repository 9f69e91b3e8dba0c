#pragma once
// The Admob adapter: holds the build's Admob ids and answers the ad manager. It is not connected
// to the network: nothing loads, nothing shows, no reward comes through it.
#include <string>

#include "game/core/Singleton.h"
#include "game/platform/ads/RewardVideoCallBack.h"

namespace game {

class AdmobSDK : public Singleton<AdmobSDK> {
public:
    bool admobTest = false;
    RewardVideoCallBack rewardVideoCallBack;
    bool isInterAdLoad = false;
    bool isRewardADLoad = false;
    std::string appID, bannerID, interstitialID, rewardVideoID, nativeID;

    // The network's published test units.
    static inline const std::string kTestBannerID = "ca-app-pub-3940256099942544/6300978111";
    static inline const std::string kTestInterstitialID = "ca-app-pub-3940256099942544/1033173712";
    static inline const std::string kTestRewardVideoID = "ca-app-pub-3940256099942544/5224354917";
    static inline const std::string kTestNativeID = "ca-app-pub-3940256099942544/2247696110";

    void Awake() override;
    void Start() override;

    // Takes the test flag and the ids (InitAdmobID).
    void InitAdmob(bool isTest);
    void InitAdmobID();
    void ShowBanner();
    void HideBanner();
    void LoadInterAd();
    void ShowInterAd();
    bool IsInterAdReady();
    bool IsRewardVideoReady();
    void LoadRewardVideo();
    void ShowRewardVideo(RewardVideoCallBack callBack);
};

}  // namespace game
