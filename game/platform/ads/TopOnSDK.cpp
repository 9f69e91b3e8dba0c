#include "game/platform/ads/TopOnSDK.h"
#include "engine/host/EngineContext.h"

#include "engine/host/Platform.h"
#include "engine/io/Log.h"
#include "engine/reflect/Reflect.h"
#include "game/core/Main.h"
#include "game/platform/ads/MaskId.h"
#include "game/platform/ads/SDKManagerV2.h"
#include "game/platform/ads/TopOnEventLog.h"
#include "game/platform/ads/TopOnInter.h"
#include "game/platform/ads/TopOnRewardVideo.h"
#include "game/ui/framework/UIManager.h"
#include "game/ui/localization/Localization.h"

namespace game {


namespace {
constexpr const char* kRuntimeVersion = "TrickDoor engine 1.0";
constexpr float kNotReadyTipSeconds = 2.0f;
}  // namespace

void TopOnSDK::Awake() {
    claimInstance();
    engine().log.info("TopOnSDK   Instance = this;");
}

void TopOnSDK::InitId() {
    const SDKDataV2& data = SDKManagerV2::Instance(world())->SdkData();
    appId = data.topOnAndroidAppId;
    appKey = data.topOnAndroidAppKey;
    interId = data.topOnAndroidInterPlacementId;
    rewardVideoId = data.topOnAndroidRewardVideoPlacementId;
    engine().log.info("TopOn ID INIT : " + MaskId(appId) + " " + MaskId(interId) + " " + MaskId(rewardVideoId));
}

void TopOnSDK::InitTopOn() {
    InitId();
    engine().log.info(std::string("Developer Version of the runtime: ") + kRuntimeVersion);
    engine().log.info("Developer init sdk");
    const glm::ivec2 screen = engine().platform.screenSize();
    engine().log.info(" Developer Screen size : {" + std::to_string(screen.x) + ", " + std::to_string(screen.y) + "}");

    ITopOnSdk& sdk = TopOnSdkHost::current(engine());
    Main* main = Main::Instance(world());
    sdk.setChannel(ToString(main->channelType));
    sdk.setSubChannel(kSubChannel);
    sdk.initCustomMap({{kCustomMapKey, kCustomMapValue}});
    sdk.setLogDebug(main->isDebug);

    engine().log.info("Developer DataConsent: " + std::to_string(sdk.getGDPRLevel()));
    engine().log.info(std::string("Developer isEUTrafic: ") + topon_log::boolText(sdk.isEUTraffic()));

    locationListener_->ctx = &engine();
    initListener_->log = &engine().log;
    downloadListener_->log = &engine().log;
    sdk.getUserLocation(locationListener_);
    sdk.setDownloadListener(downloadListener_);
    sdk.initSDK(appId, appKey, initListener_);

    InitInter();
    InitRewardVideo();
}

TopOnInter* TopOnSDK::Inter() {
    if (!inter) inter.reset(gameObject().GetComponentInChildren<TopOnInter>(true));
    if (!inter) engine().log.error("TopOnSDK: no interstitial placement under " + gameObject().name());
    return inter.get();
}

TopOnRewardVideo* TopOnSDK::RewardVideo() {
    if (!rewardVideo) rewardVideo.reset(gameObject().GetComponentInChildren<TopOnRewardVideo>(true));
    if (!rewardVideo) engine().log.error("TopOnSDK: no rewarded-video placement under " + gameObject().name());
    return rewardVideo.get();
}

void TopOnSDK::InitInter() {
    if (TopOnInter* i = Inter()) i->Init(interId, scenarioId);
}

void TopOnSDK::InitRewardVideo() {
    if (TopOnRewardVideo* r = RewardVideo()) r->Init(rewardVideoId, scenarioId);
}

// Does nothing when a video is already waiting, so repeated calls do not request another one on
// top of it.
void TopOnSDK::LoadRewardVideo() {
    TopOnRewardVideo* r = RewardVideo();
    if (r && !r->IsReady()) r->LoadRewardVideo();
}

// Reads the language on each call, so a tip shown after a language switch already uses the new
// one.
std::string TopOnSDK::NotReadyTip() {
    return Localization::IsChinese(Localization::Instance(world())->curLanguage) ? "广告加载中......" : "Ad is not ready";
}

// The callback moves to the placement only when a video is ready. On the other paths it is dropped
// without being called: silently for the player if there is no placement, with a fly tip if the
// video is not loaded yet.
void TopOnSDK::ShowRewardVideo(RewardVideoCallBack callBack) {
    TopOnRewardVideo* r = RewardVideo();
    if (!r) return;
    if (r->IsReady()) {
        r->ShowRewardVideo(std::move(callBack));
        return;
    }
    // Nothing to show: fetch one for the next request and tell the player; no reward this time.
    LoadRewardVideo();
    UIManager::Instance(world())->ShowFlyTip(NotReadyTip(), kNotReadyTipSeconds);
}

void TopOnSDK::LoadInter() {
    TopOnInter* i = Inter();
    if (i && !i->IsReady()) i->LoadInter();
}

// Passes the request on without a readiness check or a tip, unlike ShowRewardVideo.
void TopOnSDK::ShowInter() {
    if (TopOnInter* i = Inter()) i->ShowInter();
}

void TopOnSDK::InitListener::initSuccess() {
    log->info("Developer Develop callback SDK initSuccess   ----------------------");
}

void TopOnSDK::InitListener::initFail(const std::string& msg) {
    log->info("Developer callback SDK initFail------------------------:" + msg);
}

void TopOnSDK::GetLocationListener::didGetUserLocation(int location) {
    ctx->log.info("Developer callback didGetUserLocation(): " + std::to_string(location));
    ITopOnSdk& sdk = TopOnSdkHost::current(*ctx);
    if (location == ITopOnSdk::kLocationInEU && sdk.getGDPRLevel() == ITopOnSdk::kGDPRUnknown) sdk.showGDPRAuth();
}

namespace {
void downloadLine(eng::Log& log, const char* event, const ATCallbackInfo& i, long total, long current, const std::string& fileName,
                  const std::string& appName) {
    log.info(std::string("Developer ") + event + "------->" + i.json + "\n, totalBytes: " + std::to_string(total) +
         ", currBytes:" + std::to_string(current) + "\n, fileName: " + fileName + ", appName: " + appName);
}
}  // namespace

void TopOnSDK::ATDownloadListener::onDownloadStart(const std::string&, const ATCallbackInfo& i, long total, long current,
                                                   const std::string& fileName, const std::string& appName) {
    downloadLine(*log, "onDownloadStart", i, total, current, fileName, appName);
}
void TopOnSDK::ATDownloadListener::onDownloadUpdate(const std::string&, const ATCallbackInfo& i, long total, long current,
                                                    const std::string& fileName, const std::string& appName) {
    downloadLine(*log, "onDownloadUpdate", i, total, current, fileName, appName);
}
void TopOnSDK::ATDownloadListener::onDownloadPause(const std::string&, const ATCallbackInfo& i, long total, long current,
                                                   const std::string& fileName, const std::string& appName) {
    downloadLine(*log, "onDownloadPause", i, total, current, fileName, appName);
}
void TopOnSDK::ATDownloadListener::onDownloadFail(const std::string&, const ATCallbackInfo& i, long total, long current,
                                                  const std::string& fileName, const std::string& appName) {
    downloadLine(*log, "onDownloadFail", i, total, current, fileName, appName);
}
void TopOnSDK::ATDownloadListener::onDownloadFinish(const std::string&, const ATCallbackInfo& i, long total,
                                                    const std::string& fileName, const std::string& appName) {
    log->info("Developer onDownloadFinish------->" + i.json + "\n, totalBytes: " + std::to_string(total) +
         "\n, fileName: " + fileName + ", appName: " + appName);
}
void TopOnSDK::ATDownloadListener::onInstalled(const std::string&, const ATCallbackInfo& i, const std::string& fileName,
                                               const std::string& appName) {
    log->info("Developer onInstalled------->" + i.json + "\n, fileName: " + fileName + ", appName: " + appName);
}

// The ids are not registered, since InitId fills them from the SDK data. ShowRewardVideo, which
// takes a callback, is not registered as an operation either.
TRICKDOOR_REFLECT(TopOnSDK) {
    t.field("scenarioId", &TopOnSDK::scenarioId);
    t.field("inter", &TopOnSDK::inter);
    t.field("rewardVideo", &TopOnSDK::rewardVideo);
    t.operation("InitTopOn", &TopOnSDK::InitTopOn);
    t.operation("LoadRewardVideo", &TopOnSDK::LoadRewardVideo);
    t.operation("LoadInter", &TopOnSDK::LoadInter);
    t.operation("ShowInter", &TopOnSDK::ShowInter);
}

}  // namespace game
