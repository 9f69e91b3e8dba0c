#include "engine/host/EngineContext.h"
#include "game/core/Main.h"

#include <chrono>
#include <ctime>
#include <random>

#include "engine/host/Platform.h"
#include "engine/io/Log.h"
#include "engine/io/Preferences.h"
#include "engine/reflect/Reflect.h"
#include "engine/scene/World.h"
#include "engine/time/Clock.h"
#include "game/core/UConst.h"
#include "game/platform/ads/SDKManagerV2.h"
#include "game/ui/framework/UIManager.h"
#include "game/ui/localization/Localization.h"

namespace game {

void Main::Awake() {
    claimInstance();
    eng::log::info(std::string("当前游戏：") + ToString(gameType) + " 当前渠道：" + ToString(channelType));
    eng::log::setEnabled(isDebug);
    eng::log::setLevelFromEnv();  // TRICKDOOR_LOG=on|off has the last word
    eng::Time::setTargetFrameRate(m_targetFrameRate);
    GetChannel();
    eng::world().markPersistent(&gameObject());
}

std::string Main::GetChannel() {
    const std::string reported = eng::Platform::channel();
    if (reported.empty()) return {};
    channelType = ChannelFromReportedName(reported);
    eng::log::info("cur channel " + reported);
    return reported;
}

void Main::Start() {
    eng::log::error("main start");
    InitUtid();
    eng::Platform::keepScreenOn(true);
    InitNBGameData();
    if (eng::Platform::networkReachable()) {
        SDKManagerV2& sdk = *SDKManagerV2::Instance(world());
        sdk.UseChannelBuild(channelType);
        sdk.InitSdk();
        return;
    }
    ShowNoNetworkBox();
}

void Main::OnDestroy() { eng::Platform::keepScreenOn(false); }

void Main::ShowNoNetworkBox() {
    const bool chinese = Localization::IsChinese(eng::Platform::systemLanguage());
    UIManager::Instance(world())->ShowOneBtnBox(chinese ? kNoNetworkTextCN : kNoNetworkTextEN,
                                         chinese ? kNoNetworkBtnCN : kNoNetworkBtnEN,
                                         [] { eng::Platform::quit(); });
}

long long Main::LocalMilliseconds() {
    using namespace std::chrono;
    const auto now = system_clock::now();
    const std::time_t seconds = system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&seconds, &local);
    return duration_cast<milliseconds>(now.time_since_epoch()).count() + static_cast<long long>(local.tm_gmtoff) * 1000;
}

void Main::NewUtid() {
    const long long ms = LocalMilliseconds();
    eng::log::info("当前毫秒时间戳：" + std::to_string(ms));
    struct Random {
        std::mt19937 engine{std::random_device{}()};
    };
    utid = std::to_string(ms) + std::to_string(std::uniform_int_distribution<int>(0, 999)(engine().local<Random>().engine));
    eng::Preferences::instance().setString(UConst::Key_UTID, utid);
}

void Main::InitUtid() {
    utid = eng::Preferences::instance().getString(UConst::Key_UTID, "");
    if (utid.empty()) NewUtid();
    eng::log::info("utid : " + utid);
}

void Main::ResetUtid() {
    NewUtid();
    eng::log::info("utid : " + utid);
}

// The catalogue of the studio's titles grows here with the cross-promotion records.
void Main::InitNBGameData() {}

void Main::OpenPrivacy() {
    eng::Platform::openUrl(int(channelType) > 1 ? UConst::PrivacyUrl() : UConst::PrivacyUrl_Google());
}
void Main::OpenUserAgreement() { eng::Platform::openUrl(UConst::UserAgreementUrl()); }
void Main::OpenPrivacyTarnGame() { eng::Platform::openUrl(UConst::PrivacyUrl_TarnGame()); }
void Main::OpenUserAgreementTarnGame() { eng::Platform::openUrl(UConst::UserAgreementUrl_TarnGame()); }

TRICKDOOR_REFLECT(Main) {
    t.field("isDebug", &Main::isDebug);
    t.field("identifier", &Main::identifier);
    t.field("curVersion", &Main::curVersion);
    t.field("gameType", &Main::gameType);
    t.field("channelType", &Main::channelType);
    t.operation("OpenPrivacy", &Main::OpenPrivacy);
    t.operation("OpenUserAgreement", &Main::OpenUserAgreement);
    t.operation("OpenPrivacyTarnGame", &Main::OpenPrivacyTarnGame);
    t.operation("OpenUserAgreementTarnGame", &Main::OpenUserAgreementTarnGame);
    t.operation("ResetUtid", &Main::ResetUtid);
}

}  // namespace game
