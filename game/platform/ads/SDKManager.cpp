#include "game/platform/ads/SDKManager.h"

#include "engine/host/EngineContext.h"
#include "engine/host/Platform.h"
#include "engine/io/Log.h"
#include "engine/io/Preferences.h"
#include "engine/reflect/Reflect.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "game/core/Main.h"
#include "game/core/UConst.h"
#include "game/platform/ads/AdmobSDK.h"
#include "game/platform/ads/ConsentGate.h"
#include "game/ui/framework/UIManager.h"

namespace game {

// The switch has no default, so a compiler can warn when a new enumerator lacks a case. A value
// outside the enumerators, such as one cast from an integer, reaches the last return and reads
// "None".
const char* ToString(EADType type) {
    switch (type) {
        case EADType::UnityAds: return "UnityAds";
        case EADType::Admob: return "Admob";
        case EADType::Gad: return "Gad";
        case EADType::TT: return "TT";
        case EADType::Yomob: return "Yomob";
        case EADType::TopOn: return "TopOn";
        case EADType::AU4399: return "AU4399";
        case EADType::None: return "None";
    }
    return "None";
}

}  // namespace game

// Written outside namespace game because a member of an eng template cannot be defined from inside
// an unrelated namespace. The table is a function-local static, so the returned pointer stays
// valid for callers that keep it. A new ad type needs an entry here as well as a case in ToString.
const std::vector<std::pair<const char*, int>>* eng::EnumNames<game::EADType>::get() {
    static const std::vector<std::pair<const char*, int>> names{{"UnityAds", 0}, {"Admob", 1}, {"Gad", 2}, {"TT", 3},
                                                                {"Yomob", 4},    {"TopOn", 5}, {"AU4399", 6}, {"None", 7}};
    return &names;
}

namespace game {


namespace {
EADType nextOf(const std::vector<EADType>& queue, int& index) {
    if (queue.empty()) return EADType::None;
    // The position is wrapped before use, not after the increment, so it also recovers when the
    // queue has become shorter between calls. With two entries the positions used are 0, 1, and
    // then 2 is turned back to 0.
    if (index < 0 || index >= int(queue.size())) index = 0;
    return queue[size_t(index++)];
}
}  // namespace

void SDKManager::Awake() {
    claimInstance();
    world().markPersistent(&gameObject());
}

const SDKData& SDKManager::SdkData() {
    if (!sdkData) sdkData = SDKData::Load(engine().resources, "SDKData").value_or(SDKData{});
    return *sdkData;
}

bool SDKManager::ConsentNotNeeded(EChannelType channel, EGameType title) const {
    return ConsentGate::NotNeeded(engine(), channel, title, bool(privacyUI));
}

void SDKManager::InitSDKManager() {
    Main* main = Main::Instance(world());
    if (ConsentNotNeeded(main->channelType, main->gameType)) {
        InitSdk();
        return;
    }
    eng::Handle<SDKManager> self(this);
    ConsentGate::Ask(*privacyUI.get(), engine(), [self] { if (SDKManager* m = self.get()) m->InitSdk(); },
                     [self] { if (SDKManager* m = self.get()) m->OnPrivacyRefuse(); });
}

void SDKManager::OnPrivacyAgree() {
    ConsentGate::Agree(engine(), [this] { InitSdk(); });
}

void SDKManager::OnPrivacyRefuse() {
#if defined(__ANDROID__)
    engine().platform.quit();
#else
    engine().log.info("privacy refused");
#endif
}

void SDKManager::InitSdk() {
    auto child = [this](const char* name) {
        return eng::GameObject::Create(name, transform());
    };
    if (Game4399) child("Game4399");
    if (TopOn) child("TopOnSDK");
    if (Admob) {
        AdmobSDK* admob = child("AdmobSDK")->AddComponent<AdmobSDK>();
        admob->admobTest = AdmobTest;
        engine().log.info(std::string("admobtest") + (AdmobTest ? "True" : "False"));
    }
    if (UnityAds) child("UnityAdsSDK");
    if (Gad) child("GdtSDK");
    if (Umeng) {
        child("UMengSDK");
        engine().log.info("init umeng");
    }
    if (TT) child("TTSDK");
    engine().log.info("sdk manager init finish");
}

EADType SDKManager::GetNextRewardVideoType() { return nextOf(rewardVideoQueue, curRewardVideoIndex); }
EADType SDKManager::GetNextInterType() { return nextOf(interQueue, curInterIndex); }
bool SDKManager::IsRewardVideoReady() { return true; }

void SDKManager::LoadRewardVideo() {
    if (TopOn) engine().log.info("sdk manager load top on sdk rewardVideo");
}

void SDKManager::ShowRewardVideo(RewardVideoCallBack callback) {
    rewardVideoCallBack = std::move(callback);
    if (GetNextRewardVideoType() == EADType::TopOn) engine().log.info("sdk manager show top on sdk rewardVideo");
}

void SDKManager::LoadInterAd() { engine().log.info("load inter ad"); }

void SDKManager::ShowInterAd() {
    // This also uses up a turn. The full-screen flag flips only when the turn falls on AU4399:
    // with that as the sole entry it goes true, false, true over three calls.
    if (GetNextInterType() == EADType::AU4399) interFullScreen = !interFullScreen;
}

void SDKManager::ShowBanner() {}
void SDKManager::HideBanner() {}
void SDKManager::LoadGadRewardVideo() {}
void SDKManager::ShowGadRewardVideo() {}
void SDKManager::LoadTTRewardVideo() {}
void SDKManager::ShowTTRewardVideo() {}
void SDKManager::LoadAdmobRewardVideo() {}
void SDKManager::ShowAdmobRewardVideo() {}
void SDKManager::Load4399RewardVideo() {}
void SDKManager::Show4399RewardVideo() {}

// The strings are lookup keys and do not follow a renamed member by themselves. The queue
// positions, the stored callback and the full-screen flag are run-time state and are not
// registered.
TRICKDOOR_REFLECT(SDKManager) {
    t.field("Admob", &SDKManager::Admob);
    t.field("AdmobTest", &SDKManager::AdmobTest);
    t.field("Gad", &SDKManager::Gad);
    t.field("Umeng", &SDKManager::Umeng);
    t.field("TT", &SDKManager::TT);
    t.field("kbFcm", &SDKManager::kbFcm);
    t.field("TopOn", &SDKManager::TopOn);
    t.field("Game4399", &SDKManager::Game4399);
    t.field("UnityAds", &SDKManager::UnityAds);
    t.field("privacyUI", &SDKManager::privacyUI);
    t.field("bannerAdType", &SDKManager::bannerAdType);
    t.field("rewardVideoQueue", &SDKManager::rewardVideoQueue);
    t.field("interQueue", &SDKManager::interQueue);
    t.field("iosRewardVideoQueue", &SDKManager::iosRewardVideoQueue);
    t.field("iosInterQueue", &SDKManager::iosInterQueue);
    t.operation("InitSDKManager", &SDKManager::InitSDKManager);
    t.operation("InitSdk", &SDKManager::InitSdk);
    t.operation("LoadRewardVideo", &SDKManager::LoadRewardVideo);
    t.operation("LoadInterAd", &SDKManager::LoadInterAd);
    t.operation("ShowInterAd", &SDKManager::ShowInterAd);
    t.operation("ShowBanner", &SDKManager::ShowBanner);
    t.operation("HideBanner", &SDKManager::HideBanner);
}

}  // namespace game
