#include "engine/host/EngineContext.h"
#include "game/core/Main.h"

#include <chrono>
#include <ctime>
#include <random>

#include "engine/host/Platform.h"
#include "engine/io/Log.h"
#include "engine/io/Preferences.h"
#include "engine/io/Resources.h"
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
    engine().log.info(std::string("当前游戏：") + ToString(gameType) + " 当前渠道：" + ToString(channelType));
#ifndef NDEBUG
    engine().log.setEnabled(isDebug);  // a release build keeps its log off (--log or TRICKDOOR_LOG=on open it)
#endif
    engine().log.setLevelFromEnv();  // TRICKDOOR_LOG=on|off has the last word
    engine().time.setTargetFrameRate(m_targetFrameRate);
    GetChannel();
    world().markPersistent(&gameObject());
}

std::string Main::GetChannel() {
    const std::string reported = engine().platform.channel();
    if (reported.empty()) return {};
    channelType = ChannelFromReportedName(reported);
    engine().log.info("cur channel " + reported);
    return reported;
}

void Main::Start() {
    engine().log.error("main start");
    InitUtid();
    engine().platform.keepScreenOn(true);
    InitNBGameData();
    if (engine().platform.networkReachable()) {
        SDKManagerV2& sdk = *SDKManagerV2::Instance(world());
        sdk.UseChannelBuild(channelType);
        sdk.InitSDKManager();
        return;
    }
    ShowNoNetworkBox();
}

void Main::OnDestroy() { engine().platform.keepScreenOn(false); }

void Main::ShowNoNetworkBox() {
    const bool chinese = Localization::IsChinese(engine().platform.systemLanguage());
    UIManager::Instance(world())->ShowOneBtnBox(chinese ? kNoNetworkTextCN : kNoNetworkTextEN,
                                         chinese ? kNoNetworkBtnCN : kNoNetworkBtnEN,
                                         [&ctx = engine()] { ctx.platform.quit(); });
}

// The time_t value has whole seconds and serves only to find the zone offset; the milliseconds
// come from now itself. tm_gmtoff is in seconds east of UTC, so at UTC+8 it is 28800 and adds
// 28,800,000 ms.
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
    engine().log.info("当前毫秒时间戳：" + std::to_string(ms));
    struct Random {
        std::mt19937 engine{std::random_device{}()};
    };
    utid = std::to_string(ms) + std::to_string(std::uniform_int_distribution<int>(0, 999)(engine().local<Random>().engine));
    engine().prefs.setString(UConst::Key_UTID, utid);
}

void Main::InitUtid() {
    utid = engine().prefs.getString(UConst::Key_UTID, "");
    if (utid.empty()) NewUtid();
    engine().log.info("utid : " + utid);
}

void Main::ResetUtid() {
    NewUtid();
    engine().log.info("utid : " + utid);
}

// The catalogue of the studio's titles grows here with the cross-promotion records.
void Main::InitNBGameData() {
    nuboGameDataList.clear();
    const char* const file = "Config/NuboGames";
    std::optional<std::string> text = engine().resources.readText(file);
    if (!text) {
        engine().log.error(std::string(file) + ": missing; the studio catalogue is empty");
        return;
    }
    std::string error;
    std::optional<NuboGameCatalogue> catalogue = NuboGameCatalogue::Parse(*text, error);
    if (!catalogue) {
        engine().log.error(std::string(file) + ": " + error + "; the studio catalogue is empty");
        return;
    }
    nuboGameDataList = std::move(catalogue->titles);
    if (channelType == EChannelType::AppleStore && catalogue->appleStore)
        nuboGameDataList.push_back(std::move(*catalogue->appleStore));
}

// The parameter order differs from the field order, and kbUrl fills android_3839_URL. Neighbouring
// arguments are all strings, so two swapped addresses still compile.
NuboGameData Main::CreateNuboGameData(std::string nameCN, std::string introduceCN, std::string nameEN,
                                      std::string introduceEN, std::string appleId, std::string androidUrl,
                                      std::string tapUrl, std::string coolApkUrl, std::string kbUrl,
                                      std::string url4399, std::string iconFileName, EGameType gameType,
                                      std::string packageName) {
    NuboGameData d;
    d.name = std::move(nameCN);
    d.introduce = std::move(introduceCN);
    d.nameEn = std::move(nameEN);
    d.introduceEn = std::move(introduceEN);
    d.appleId = std::move(appleId);
    d.androidUrl = std::move(androidUrl);
    d.android_TAP_URL = std::move(tapUrl);
    d.android_COOL_URL = std::move(coolApkUrl);
    d.android_3839_URL = std::move(kbUrl);
    d.android_4399_URL = std::move(url4399);
    d.iconName = std::move(iconFileName);
    d.gameType = gameType;
    d.packageName = std::move(packageName);
    return d;
}

// If two records share a title, the first in catalogue order wins.
const NuboGameData* Main::GetNuboGameData(EGameType type) const {
    for (const NuboGameData& d : nuboGameDataList)
        if (d.gameType == type) return &d;
    return nullptr;
}

// Returns the entry in the list but keeps a separate copy in curGameData. A title without a record
// clears that copy, so no earlier result lingers.
const NuboGameData* Main::GetCurNuboGameData() {
    const NuboGameData* d = GetNuboGameData(gameType);
    curGameData = d ? std::optional<NuboGameData>(*d) : std::nullopt;
    return d;
}

namespace {
struct CatalogueRandom {
    std::mt19937 engine{std::random_device{}()};
};
}  // namespace

// The distribution includes both ends, hence size() - 1. A title listed twice in adGameList is
// twice as likely: A, A, B gives A two times in three.
const NuboGameData* Main::GetRandomAdGameData() {
    if (adGameList.empty()) return nullptr;
    auto& rng = engine().local<CatalogueRandom>().engine;
    return GetNuboGameData(adGameList[std::uniform_int_distribution<size_t>(0, adGameList.size() - 1)(rng)]);
}

const NuboGameData* Main::GetRandomNuboGameData() {
    std::vector<const NuboGameData*> others;
    for (const NuboGameData& d : nuboGameDataList)
        if (d.gameType != gameType) others.push_back(&d);
    // Must come before the draw, since size() - 1 on an empty list would wrap to a huge index.
    if (others.empty()) return nullptr;
    auto& rng = engine().local<CatalogueRandom>().engine;
    return others[std::uniform_int_distribution<size_t>(0, others.size() - 1)(rng)];
}

// isKB is tested first and overrides the channel switch. Channels without a case, such as None and
// AppleStore, get the android_TAP_URL page.
std::string Main::MarketPage(const NuboGameData& data, bool isKB) const {
    if (isKB) return channelType == EChannelType::GooglePlay ? data.androidUrl : data.android_3839_URL;
    switch (channelType) {
        case EChannelType::GooglePlay: return data.androidUrl;
        case EChannelType::HYKB: return data.android_3839_URL;
        case EChannelType::CoolApk: return data.android_COOL_URL;
        case EChannelType::Game4399: return data.android_4399_URL;
        default: return data.android_TAP_URL;
    }
}

void Main::OpenGameOnMarket(const NuboGameData* data, bool isKB) {
    if (!data) {
        engine().log.error("data is null");
        return;
    }
    const std::string page = MarketPage(*data, isKB);
    if (page.empty()) {
        engine().log.error(std::string("OpenGameOnMarket: ") + ToString(data->gameType) + " has no page for channel " +
                        ToString(channelType));
        return;
    }
    engine().platform.openUrl(page);
}

void Main::OpenCurGameOnMarket(bool isKB) { OpenGameOnMarket(GetCurNuboGameData(), isKB); }

void Main::OpenPrivacy() {
    engine().platform.openUrl(int(channelType) > 1 ? UConst::PrivacyUrl(engine()) : UConst::PrivacyUrl_Google(engine()));
}
void Main::OpenUserAgreement() { engine().platform.openUrl(UConst::UserAgreementUrl(engine())); }
void Main::OpenPrivacyTarnGame() { engine().platform.openUrl(UConst::PrivacyUrl_TarnGame(engine())); }
void Main::OpenUserAgreementTarnGame() { engine().platform.openUrl(UConst::UserAgreementUrl_TarnGame(engine())); }

TRICKDOOR_REFLECT(Main) {
    t.field("isDebug", &Main::isDebug);
    t.field("identifier", &Main::identifier);
    t.field("curVersion", &Main::curVersion);
    t.field("gameType", &Main::gameType);
    t.field("channelType", &Main::channelType);
    t.field("adGameList", &Main::adGameList);
    t.operation("OpenCurGameOnMarket", &Main::OpenCurGameOnMarket);
    t.operation("OpenPrivacy", &Main::OpenPrivacy);
    t.operation("OpenUserAgreement", &Main::OpenUserAgreement);
    t.operation("OpenPrivacyTarnGame", &Main::OpenPrivacyTarnGame);
    t.operation("OpenUserAgreementTarnGame", &Main::OpenUserAgreementTarnGame);
    t.operation("ResetUtid", &Main::ResetUtid);
}

}  // namespace game
