#include "game/platform/ads/SDKManagerV2.h"

#include "engine/io/Log.h"
#include "engine/reflect/Reflect.h"
#include "engine/reflect/Registry.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/host/EngineContext.h"
#include "game/core/Main.h"
#include <algorithm>
#include <iterator>

#include "engine/host/Platform.h"
#include "game/platform/ads/AdmobSDK.h"
#include "game/platform/ads/SimulatedAdNetwork.h"
#include "game/platform/ads/ConsentGate.h"
#include "game/platform/ads/Game4399SDK.h"
#include "game/platform/ads/TapAdn.h"
#include "game/platform/ads/ThanksUI.h"
#include "game/platform/ads/TopOnSDK.h"
#include "game/ui/framework/UIManager.h"
#include "game/ui/localization/Localization.h"
#include "game/ui/privacy/PrivacyUI.h"

namespace game {


namespace {

// Runs a no-argument operation of an adapter by its registered name.
void callByName(eng::Component& adapter, std::string_view operation) {
    const eng::TypeInfo* type = adapter.engine().registry.find(std::type_index(typeid(adapter)));
    for (const eng::TypeInfo* t = type; t; t = t->base) {
        if (const eng::OperationInfo* op = t->operation(operation); op && op->argument == eng::ArgKind::None) {
            op->call(&adapter, &adapter.gameObject(), eng::Value{});
            return;
        }
    }
    adapter.engine().log.error("SDKManagerV2: " + adapter.gameObject().name() + " has no operation " + std::string(operation));
}

// Switches an adapter's object on, then initialises it.
template <class T, class F>
void switchOn(eng::Log& log, const eng::Handle<T>& adapter, const char* name, F init) {
    T* a = adapter.get();
    if (!a) {
        log.error(std::string("SDKManagerV2: the ") + name + " adapter is not assigned");
        return;
    }
    a->gameObject().SetActive(true);
    init(*a);
}

// The letter the UI root holds.
ThanksUI* Letter(eng::World& world) { return UIManager::Instance(world)->thanksUI.get(); }

}  // namespace

void SDKManagerV2::Awake() {
    claimInstance();
    world().markPersistent(&gameObject());
}

const SDKDataV2& SDKManagerV2::SdkData() {
    if (!sdkData) sdkData = SDKDataV2::Load(engine().resources, "SDKDataV2").value_or(SDKDataV2{});
    return *sdkData;
}

namespace {
// The tester's choice, one per engine context.
struct AdsOverride {
    std::string name;
};
std::string& adsOverride(eng::EngineContext& ctx) { return ctx.local<AdsOverride>().name; }
}  // namespace

bool SDKManagerV2::SetAdsOverride(eng::EngineContext& ctx, const std::string& name) {
    static const char* const kNames[] = {"", "topon", "topon-fail", "admob", "tapadn", "none"};
    if (std::find(std::begin(kNames), std::end(kNames), name) == std::end(kNames)) return false;
    adsOverride(ctx) = name;
    return true;
}

void SDKManagerV2::UseChannelBuild(EChannelType channel) {
    if (channel == EChannelType::HYKB) HYKB = true;
    if (channel == EChannelType::TapTap) TapTap = true;
    const std::string& ads = adsOverride(engine());
    if (ads.empty()) return;
    Admob = ads == "admob";
    TopOn = ads == "topon" || ads == "topon-fail";
    tapAdn = ads == "tapadn";
    if (ads == "topon-fail")
        if (auto network = std::dynamic_pointer_cast<SimulatedAdNetwork>(TopOnSdkHost::shared(engine())))
            network->settings.failLoads = true;
    engine().log.info("ads: " + ads);
}

void SDKManagerV2::InitSDKManager() {
    Main* main = Main::Instance(world());
    auto* dialog = dynamic_cast<PrivacyUI*>(privacyUI.get());
    // The desktop's own build (no channel) is published through no store and asks nothing; a
    // channel's build asks on its first run, as that store requires.
    if (main->channelType == EChannelType::None ||
        ConsentGate::NotNeeded(engine(), main->channelType, main->gameType, dialog != nullptr)) {
        InitSdk();
        return;
    }
    engine().log.info("privacy consent asked");
    eng::Handle<SDKManagerV2> self(this);
    ConsentGate::Ask(*dialog, engine(), [self] { if (SDKManagerV2* m = self.get()) m->InitSdk(); },
                     [self] { if (SDKManagerV2* m = self.get()) m->OnPrivacyRefuse(); });
}

void SDKManagerV2::OnPrivacyRefuse() {
    // Without consent nothing of the channel's services may start: the game closes, and asks
    // again at the next start.
    engine().log.info("privacy refused");
    engine().platform.quit();
}

void SDKManagerV2::InitSdk() {
    engine().log.info("初始化 sdk manager v2");
    if (TopOn) switchOn(engine().log, topOnSDK, "TopOn", [](TopOnSDK& a) { a.InitTopOn(); });
    if (HYKB) switchOn(engine().log, hykbSDK, "HYKB", [](eng::Component& a) { callByName(a, "InitSDK"); });
    if (Game4399) {
        engine().log.info("call init 4399  0");
        switchOn(engine().log, game4399SDK, "4399", [](Game4399SDK& a) { a.InitSDK(); });
    }
    if (TapTap) switchOn(engine().log, tapSDK, "TapTap", [](eng::Component& a) { callByName(a, "InitTap"); });
    if (Admob) switchOn(engine().log, admobSDK, "Admob", [this](AdmobSDK& a) { a.InitAdmob(AdmobTest); });
    if (tapAdn) switchOn(engine().log, tapAdnSDK, "tapAdn", [](TapAdn& a) { a.InitId(); });
}

void SDKManagerV2::SetParent(eng::GameObject* child) {
    // A null child is ignored. Any other becomes part of the hierarchy below this persistent
    // object.
    if (child) child->transform().setParent(&transform());
}

SDKManagerV2::AdNetwork SDKManagerV2::ChosenNetwork() const {
    // Only the flags are consulted, not whether the adapter exists, so a missing adapter does not
    // pass the request to the next network. As TopOn is on by default, setting tapAdn alone still
    // gives TopOn; tapAdn is reached once both Admob and TopOn are off.
    if (Admob) return AdNetwork::Admob;
    if (TopOn) return AdNetwork::TopOn;
    if (tapAdn) return AdNetwork::TapAdn;
    return AdNetwork::None;
}

void SDKManagerV2::LoadRewardVideo() {
    // Counted before a network is chosen, so the number includes requests that no network takes.
    ++loadRewardVideoCalls;
    switch (ChosenNetwork()) {
        case AdNetwork::Admob:
            // Admob is asked to load only while it has no video ready. The other two adapters get
            // every request passed on.
            if (AdmobSDK* a = admobSDK.get(); a && !a->IsRewardVideoReady()) a->LoadRewardVideo();
            break;
        case AdNetwork::TopOn:
            if (TopOnSDK* t = topOnSDK.get()) t->LoadRewardVideo();
            break;
        case AdNetwork::TapAdn:
            if (TapAdn* t = tapAdnSDK.get()) t->LoadRewardVideo();
            break;
        case AdNetwork::None:
            break;
    }
}

void SDKManagerV2::ShowRewardVideo(RewardVideoCallBack callback, bool notUseThanks) {
    engine().log.info(Localization::Format(engine().log, "curShowAdCount : {0}  thankShowAdCount : {1}",
                              {std::to_string(curShowAdCount), std::to_string(thankShowAdCount)}));
    if (!notUseThanks && useThanks && curShowAdCount >= thankShowAdCount) {
        curShowAdCount = 0;
        engine().log.info(Localization::Format(engine().log, "reset curShowAdCount : {0}  thankShowAdCount : {1}",
                                  {std::to_string(curShowAdCount), std::to_string(thankShowAdCount)}));
        if (ThanksUI* letter = Letter(world())) letter->Show(std::move(callback));
        else engine().log.error("SDKManagerV2: no thank-you letter in the scene");
        return;
    }
    // Only a video that paid out moves the letter sequence on.
    RewardVideoCallBack wrapper = [callback = std::move(callback), self = eng::Handle<SDKManagerV2>(this)] {
        if (callback) callback();
        if (SDKManagerV2* m = self.get()) m->AddRewardVideoCount();
    };
    switch (ChosenNetwork()) {
        case AdNetwork::Admob:
            if (AdmobSDK* a = admobSDK.get()) a->ShowRewardVideo(std::move(wrapper));
            break;
        case AdNetwork::TopOn:
            if (TopOnSDK* t = topOnSDK.get()) t->ShowRewardVideo(std::move(wrapper));
            break;
        case AdNetwork::TapAdn:
            if (TapAdn* t = tapAdnSDK.get()) t->rewardVideoCallBack = std::move(wrapper);
            break;
        case AdNetwork::None:
            break;
    }
}

void SDKManagerV2::AddRewardVideoCount() { ++curShowAdCount; }

void SDKManagerV2::CallKBFcm() {}

void SDKManagerV2::LoadInterAd() {
    ++loadInterAdCalls;
    engine().log.info("load inter ad");
    switch (ChosenNetwork()) {
        case AdNetwork::Admob:
            if (AdmobSDK* a = admobSDK.get()) a->LoadInterAd();
            break;
        case AdNetwork::TopOn:
            if (TopOnSDK* t = topOnSDK.get()) t->LoadInter();
            break;
        case AdNetwork::TapAdn:
            if (TapAdn* t = tapAdnSDK.get()) t->LoadInterstitialAd();
            break;
        case AdNetwork::None:
            break;
    }
}

void SDKManagerV2::ShowInterAd() {
    ++showInterAdCalls;
    switch (ChosenNetwork()) {
        case AdNetwork::Admob:
            if (AdmobSDK* a = admobSDK.get()) a->ShowInterAd();
            break;
        case AdNetwork::TopOn:
            if (TopOnSDK* t = topOnSDK.get()) t->ShowInter();
            break;
        case AdNetwork::TapAdn:  // the Tap network has no interstitial show here
        case AdNetwork::None:
            break;
    }
}

// ShowRewardVideo is not registered, so a lookup by name does not find it; C++ code calls it
// directly with its callback. The current count and the call counters are not registered either.
TRICKDOOR_REFLECT(SDKManagerV2) {
    t.field("useThanks", &SDKManagerV2::useThanks);
    t.field("thankShowAdCount", &SDKManagerV2::thankShowAdCount);
    t.field("privacyUI", &SDKManagerV2::privacyUI);
    t.field("topOnSDK", &SDKManagerV2::topOnSDK);
    t.field("hykbSDK", &SDKManagerV2::hykbSDK);
    t.field("tapSDK", &SDKManagerV2::tapSDK);
    t.field("admobSDK", &SDKManagerV2::admobSDK);
    t.field("tapAdnSDK", &SDKManagerV2::tapAdnSDK);
    t.field("tapFcmSDK", &SDKManagerV2::tapFcmSDK);
    t.field("game4399SDK", &SDKManagerV2::game4399SDK);
    t.field("noSDK", &SDKManagerV2::noSDK);
    t.field("Admob", &SDKManagerV2::Admob);
    t.field("AdmobTest", &SDKManagerV2::AdmobTest);
    t.field("Umeng", &SDKManagerV2::Umeng);
    t.field("HYKB", &SDKManagerV2::HYKB);
    t.field("TapTap", &SDKManagerV2::TapTap);
    t.field("TopOn", &SDKManagerV2::TopOn);
    t.field("tapAdn", &SDKManagerV2::tapAdn);
    t.field("Game4399", &SDKManagerV2::Game4399);
    t.operation("InitSdk", &SDKManagerV2::InitSdk);
    t.operation("InitSDKManager", &SDKManagerV2::InitSDKManager);
    t.operation("LoadRewardVideo", &SDKManagerV2::LoadRewardVideo);
    t.operation("LoadInterAd", &SDKManagerV2::LoadInterAd);
    t.operation("ShowInterAd", &SDKManagerV2::ShowInterAd);
    t.operation("AddRewardVideoCount", &SDKManagerV2::AddRewardVideoCount);
    t.operation("CallKBFcm", &SDKManagerV2::CallKBFcm);
    t.operation("SetParent", &SDKManagerV2::SetParent);
}

}  // namespace game
