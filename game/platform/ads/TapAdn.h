#pragma once
// The Tap ad-network adapter: holds its ids and the reward of the current request. It is not
// connected to the network: nothing loads, nothing shows, the stored reward never runs.
#include <string>

#include "game/core/Singleton.h"
#include "game/platform/ads/RewardVideoCallBack.h"

namespace game {

class TapAdn : public Singleton<TapAdn> {
public:
    int mediaId = 0;
    std::string mediaName;
    std::string mediaKey;  // a credential: never logged
    std::string clientId;
    int mainThreadId = 0;  // the thread that woke the adapter
    int rewardId = 0, interId = 0, splashId = 0;
    RewardVideoCallBack rewardVideoCallBack;

    void Awake() override;

    void Init();
    void InitId();
    // Asynchronous steps that complete at once.
    void LoadRewardVideo();
    void LoadInterstitialAd();
    void ShowRewardVideoAd(RewardVideoCallBack callBack);
    void PlayInterstitialAd();
    void RequestPermission();
    void ShowText(const std::string& content);
};

}  // namespace game
