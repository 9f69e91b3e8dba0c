#pragma once
// The one object the game asks for advertisements: switches the build's adapters on at start-up,
// picks the ad network of every request (Admob, then TopOn, then tapAdn) and, every few paid-out
// videos, gives the reward through the thank-you letter instead.
#include <optional>

#include "engine/scene/Handle.h"
#include "game/core/EChannelType.h"
#include "game/core/Singleton.h"
#include "game/platform/ads/RewardVideoCallBack.h"
#include "game/platform/ads/SDKDataV2.h"

namespace game {

class AdmobSDK;
class Game4399SDK;
class TapAdn;
class TopOnSDK;

class SDKManagerV2 : public Singleton<SDKManagerV2> {
public:
    bool useThanks = false;
    int thankShowAdCount = 2;
    int curShowAdCount = 0;  // paid-out videos since the last letter; memory only
    eng::Handle<eng::Component> privacyUI;
    eng::Handle<TopOnSDK> topOnSDK;
    // The anti-addiction and account adapters are reached by their operations' names, so this
    // layer does not depend on how the account side is built.
    eng::Handle<eng::Component> hykbSDK;
    eng::Handle<eng::Component> tapSDK;
    eng::Handle<AdmobSDK> admobSDK;
    eng::Handle<TapAdn> tapAdnSDK;
    eng::Handle<eng::Component> tapFcmSDK;
    eng::Handle<Game4399SDK> game4399SDK;
    bool noSDK = false;
    bool Admob = false;
    bool AdmobTest = false;
    bool Umeng = false;
    bool HYKB = false;
    bool TapTap = false;
    bool TopOn = true;  // the desktop build carries the simulated TopOn network
    bool tapAdn = false;
    bool Game4399 = false;

    // Calls so far (read by tests).
    int loadInterAdCalls = 0;
    int loadRewardVideoCalls = 0;
    int showInterAdCalls = 0;

    void Awake() override;

    // The configuration record, read from the resource "SDKDataV2" on first use. A missing or
    // broken resource gives an error line once and an empty record.
    const SDKDataV2& SdkData();

    // The desktop build stands in for every channel's build: a channel whose build carries an
    // identity service switches that service's flag on (HYKB: HYKB, TapTap: TapTap).
    // Then a tester's choice of ad network (SetAdsOverride) replaces the ad flags.
    void UseChannelBuild(EChannelType channel);

    // The tester's switch (--ads): "topon", "topon-fail" (the simulated TopOn network's loads all
    // fail), "admob", "tapadn" (adapters not connected to a network) or "none"; empty: the
    // scene's flags. False, and nothing changed, for another name. One per engine context.
    static bool SetAdsOverride(eng::EngineContext& ctx, const std::string& name);

    // Start-up: the consent question where the build's channel calls for it, then InitSdk.
    void InitSDKManager();
    void InitSdk();
    // Consent refused: the application quits.
    void OnPrivacyRefuse();
    void SetParent(eng::GameObject* child);

    void LoadRewardVideo();
    void ShowRewardVideo(RewardVideoCallBack callback, bool notUseThanks);
    void AddRewardVideoCount();
    void CallKBFcm();

    // Start loading an interstitial / a rewarded video so they are ready later.
    void LoadInterAd();
    // Show a loaded interstitial if there is one.
    void ShowInterAd();

    enum class AdNetwork { None, Admob, TopOn, TapAdn };
    // The network that carries every ad request of this build.
    AdNetwork ChosenNetwork() const;

private:
    std::optional<SDKDataV2> sdkData;
};

}  // namespace game
