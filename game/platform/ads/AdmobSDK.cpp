#include "game/platform/ads/AdmobSDK.h"
#include "engine/host/EngineContext.h"

#include "engine/io/Log.h"
#include "engine/reflect/Reflect.h"
#include "engine/scene/World.h"
#include "game/platform/ads/SDKManagerV2.h"

namespace game {

void AdmobSDK::Awake() {
    // Found by the singleton's search; it does not claim the instance itself.
    eng::GameObject* root = &gameObject();
    while (root->transform().parent()) root = &root->transform().parent()->gameObject();
    world().markPersistent(root);
}

void AdmobSDK::Start() { engine().log.info("init admob start"); }

// The manager hands over its test flag here; taking the ids too means a switched-on adapter holds
// the build's units (or the network's test units) without another call.
void AdmobSDK::InitAdmob(bool isTest) {
    admobTest = isTest;
    InitAdmobID();
}

void AdmobSDK::InitAdmobID() {
    const SDKDataV2& data = SDKManagerV2::Instance(world())->SdkData();
    appID = data.admobAndroidAppID;
    bannerID = data.admobAndroidBannerID;
    interstitialID = data.admobAndroidInterstitialID;
    rewardVideoID = data.admobAndroidRewardVideoID;
    nativeID = data.admobAndroidNatieID;
    // Read only during this call, so admobTest must be set beforehand. The overrides follow the
    // copies, otherwise the configured ids would win; appID keeps its configured value.
    if (admobTest) {
        bannerID = kTestBannerID;
        interstitialID = kTestInterstitialID;
        rewardVideoID = kTestRewardVideoID;
        nativeID = kTestNativeID;
    }
}

void AdmobSDK::ShowBanner() {}
void AdmobSDK::HideBanner() {}
void AdmobSDK::LoadInterAd() {}
void AdmobSDK::ShowInterAd() {}
bool AdmobSDK::IsInterAdReady() { return false; }
bool AdmobSDK::IsRewardVideoReady() { return false; }
void AdmobSDK::LoadRewardVideo() { engine().log.info("Requesting Rewarded Ad."); }
void AdmobSDK::ShowRewardVideo(RewardVideoCallBack) { rewardVideoCallBack = nullptr; }

TRICKDOOR_REFLECT(AdmobSDK) {
    t.field("admobTest", &AdmobSDK::admobTest);
    t.operation("ShowBanner", &AdmobSDK::ShowBanner);
    t.operation("HideBanner", &AdmobSDK::HideBanner);
    t.operation("LoadInterAd", &AdmobSDK::LoadInterAd);
    t.operation("ShowInterAd", &AdmobSDK::ShowInterAd);
    t.operation("LoadRewardVideo", &AdmobSDK::LoadRewardVideo);
}

}  // namespace game
