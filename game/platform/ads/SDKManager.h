#pragma once
// The first-generation ad manager: build flags, a consent gate before start-up and rotating
// network lists. No flow of the game calls it; SDKManagerV2 is the one in use.
#include <optional>
#include <vector>

#include "engine/scene/Handle.h"
#include "game/core/EChannelType.h"
#include "game/core/EGameType.h"
#include "game/core/Singleton.h"
#include "game/platform/ads/EADType.h"
#include "game/platform/ads/RewardVideoCallBack.h"
#include "game/platform/ads/SDKData.h"
#include "game/ui/framework/BasePanelUI.h"
#include "game/platform/ads/ConsentGate.h"
#include "game/ui/privacy/PrivacyUI.h"

namespace game {

class SDKManager : public Singleton<SDKManager> {
public:
    bool Admob = false;
    bool AdmobTest = false;
    bool Gad = false;
    bool Umeng = false;
    bool TT = false;
    bool kbFcm = false;
    bool TopOn = false;
    bool Game4399 = false;
    bool UnityAds = false;
    eng::Handle<PrivacyUI> privacyUI;
    EADType bannerAdType = EADType::None;
    std::vector<EADType> rewardVideoQueue;
    std::vector<EADType> interQueue;
    std::vector<EADType> iosRewardVideoQueue;
    std::vector<EADType> iosInterQueue;
    int curRewardVideoIndex = 0;
    int curInterIndex = 0;
    RewardVideoCallBack rewardVideoCallBack;
    bool interFullScreen = false;

    // The title that skips the consent dialog on the HYKB and 4399 channels.
    static constexpr EGameType kConsentFreeTitle = ConsentGate::kConsentFreeTitle;

    void Awake() override;

    const SDKData& SdkData();

    // Start-up behind the consent gate.
    void InitSDKManager();
    // True when start-up may go on without asking for consent.
    bool ConsentNotNeeded(EChannelType channel, EGameType title) const;
    void InitSdk();

    // Next network of each list, wrapping to its start; None for an empty list.
    EADType GetNextRewardVideoType();
    EADType GetNextInterType();
    bool IsRewardVideoReady();

    void LoadRewardVideo();
    void ShowRewardVideo(RewardVideoCallBack callback);
    void LoadInterAd();
    void ShowInterAd();
    void ShowBanner();
    void HideBanner();
    void LoadGadRewardVideo();
    void ShowGadRewardVideo();
    void LoadTTRewardVideo();
    void ShowTTRewardVideo();
    void LoadAdmobRewardVideo();
    void ShowAdmobRewardVideo();
    void Load4399RewardVideo();
    void Show4399RewardVideo();

    // Consent given: remembered, then start-up.
    void OnPrivacyAgree();
    // Consent refused: the Android build quits.
    void OnPrivacyRefuse();

private:
    std::optional<SDKData> sdkData;
};

}  // namespace game
