#include "game/platform/ads/SDKDataV2.h"

#include "game/platform/ads/ConfigRecord.h"

namespace game {

namespace {

// A catalogue title by number or by name.
void readGameType(ConfigReader& r, const char* name, EGameType& out) {
    // An absent field is no error: out keeps the value the caller gave it, which is
    // EGameType::None for a fresh record.
    const nlohmann::json* v = r.find(name);
    if (!v) return;
    if (v->is_number_integer()) {
        out = EGameType(v->get<int>());
        return;
    }
    // A name has to match a registered one exactly, case included. An unknown name, a null name
    // table or another JSON kind, such as true or 1.5, falls through to fail.
    if (v->is_string())
        if (auto* names = eng::EnumNames<EGameType>::get())
            for (auto& [n, value] : *names)
                if (v->get<std::string>() == n) {
                    out = EGameType(value);
                    return;
                }
    r.fail(name, "a catalogue title");
}

}  // namespace

std::optional<SDKDataV2> SDKDataV2::Parse(std::string_view text, std::string& error) {
    const std::optional<nlohmann::json> j = parseConfigRecord(text, "SDKDataV2", error);
    if (!j) return std::nullopt;
    SDKDataV2 d;
    ConfigReader r(*j, error);
    readGameType(r, "gameType", d.gameType);
    r.text("appName", d.appName);
    r.integer("appOri", d.appOri);
    r.text("umAndroidKey", d.umAndroidKey);
    r.text("umIOSKey", d.umIOSKey);
    r.text("hykbGameId", d.hykbGameId);
    r.text("game4399Id", d.game4399Id);
    r.text("tapAppId", d.tapAppId);
    r.text("tapClientId", d.tapClientId);
    r.text("tapClientToken", d.tapClientToken);
    r.text("tapServerUrl", d.tapServerUrl);
    r.text("topOnAndroidAppId", d.topOnAndroidAppId);
    r.text("topOnAndroidAppKey", d.topOnAndroidAppKey);
    r.text("topOnAndroidInterPlacementId", d.topOnAndroidInterPlacementId);
    r.text("topOnAndroidRewardVideoPlacementId", d.topOnAndroidRewardVideoPlacementId);
    r.text("topOnIOSAppId", d.topOnIOSAppId);
    r.text("topOnIOSAppKey", d.topOnIOSAppKey);
    r.text("topOnIOSInterPlacementId", d.topOnIOSInterPlacementId);
    r.text("topOnIOSRewardVideoPlacementId", d.topOnIOSRewardVideoPlacementId);
    r.text("admobAndroidAppID", d.admobAndroidAppID);
    r.text("admobAndroidBannerID", d.admobAndroidBannerID);
    r.text("admobAndroidInterstitialID", d.admobAndroidInterstitialID);
    r.text("admobAndroidRewardVideoID", d.admobAndroidRewardVideoID);
    r.text("admobAndroidNatieID", d.admobAndroidNatieID);
    r.text("admobIOSAppID", d.admobIOSAppID);
    r.text("admobIOSBannerID", d.admobIOSBannerID);
    r.text("admobIOSInterstitialID", d.admobIOSInterstitialID);
    r.text("admobIOSRewardVideoID", d.admobIOSRewardVideoID);
    r.text("admobIOSNatieID", d.admobIOSNatieID);
    r.integer("tapAdnMediaId", d.tapAdnMediaId);
    r.text("tapAdnMediaKey", d.tapAdnMediaKey);
    r.integer("tapAdnRewardId", d.tapAdnRewardId);
    r.integer("tapAdnSplashId", d.tapAdnSplashId);
    r.integer("tapAdnInterId", d.tapAdnInterId);
    // A field of the wrong kind shows up here and not at its own line. By then d may be partly
    // filled, so it is dropped as a whole.
    if (!r.ok()) return std::nullopt;
    return d;
}

std::optional<SDKDataV2> SDKDataV2::Load(const eng::Resources& resources, std::string_view resourcePath) {
    return loadConfigRecord<SDKDataV2>(resources, resourcePath, "SDKDataV2", "; ad and platform services get no ids");
}

std::vector<std::string> SDKDataV2::Credentials() const {
    std::vector<std::string> out;
    // The list is kept by hand: a new key or token field has to be added here too. Empty values
    // are left out because an empty string is found in any text, so a search of the output for it
    // would report a hit every time.
    for (const std::string* s : {&topOnAndroidAppKey, &topOnIOSAppKey, &tapClientToken, &tapAdnMediaKey,
                                 &umAndroidKey, &umIOSKey})
        if (!s->empty()) out.push_back(*s);
    return out;
}

}  // namespace game
