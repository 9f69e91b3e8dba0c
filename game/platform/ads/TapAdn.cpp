#include "game/platform/ads/TapAdn.h"
#include "engine/host/EngineContext.h"

#include <ctime>
#include <functional>
#include <thread>

#include "engine/io/Log.h"
#include "engine/reflect/Reflect.h"
#include "game/platform/ads/SDKManagerV2.h"

namespace game {

void TapAdn::Awake() {
    // The hash is masked to 31 bits, so the stored number is never negative. It is a hash, not the
    // thread id itself, so different threads could in principle give the same number.
    mainThreadId = int(std::hash<std::thread::id>{}(std::this_thread::get_id()) & 0x7fffffff);
    claimInstance();
}

void TapAdn::Init() { InitId(); }

void TapAdn::InitId() {
    // The fields are copies: if the SDK data changes afterwards, InitId has to run again.
    const SDKDataV2& data = SDKManagerV2::Instance(world())->SdkData();
    clientId = data.tapClientId;
    mediaId = data.tapAdnMediaId;
    mediaName = data.appName;
    mediaKey = data.tapAdnMediaKey;
    rewardId = data.tapAdnRewardId;
    interId = data.tapAdnInterId;
    splashId = data.tapAdnSplashId;
}

void TapAdn::LoadRewardVideo() {}
void TapAdn::LoadInterstitialAd() {}
void TapAdn::ShowRewardVideoAd(RewardVideoCallBack callBack) { rewardVideoCallBack = std::move(callBack); }
void TapAdn::PlayInterstitialAd() {}
void TapAdn::RequestPermission() {}

void TapAdn::ShowText(const std::string& content) {
    char stamp[32] = {};
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    std::strftime(stamp, sizeof stamp, "%y/%m/%d %H:%M", &local);
    engine().log.info(std::string("[TapAdn] ") + stamp + " " + content);
}

TRICKDOOR_REFLECT(TapAdn) {
    t.operation("InitId", &TapAdn::InitId);
    t.operation("LoadRewardVideo", &TapAdn::LoadRewardVideo);
    t.operation("LoadInterstitialAd", &TapAdn::LoadInterstitialAd);
}

}  // namespace game
