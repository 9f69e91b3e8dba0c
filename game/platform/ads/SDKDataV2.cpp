#include "game/platform/ads/SDKDataV2.h"

#include "engine/io/JsonFile.h"
#include "engine/io/Log.h"
#include "engine/io/Resources.h"

namespace game {

namespace {

class Reader {
public:
    Reader(const nlohmann::json& j, std::string& error) : j_(j), error_(error) {}

    void text(const char* name, std::string& out) {
        auto it = j_.find(name);
        if (it == j_.end() || it->is_null()) return;
        if (!it->is_string()) return fail(name, "a text");
        out = it->get<std::string>();
    }
    void integer(const char* name, int& out) {
        auto it = j_.find(name);
        if (it == j_.end() || it->is_null()) return;
        if (!it->is_number_integer()) return fail(name, "an integer");
        out = it->get<int>();
    }
    void gameType(const char* name, EGameType& out) {
        auto it = j_.find(name);
        if (it == j_.end() || it->is_null()) return;
        if (it->is_number_integer()) {
            out = EGameType(it->get<int>());
            return;
        }
        if (it->is_string()) {
            if (auto* names = eng::EnumNames<EGameType>::get())
                for (auto& [n, v] : *names)
                    if (it->get<std::string>() == n) {
                        out = EGameType(v);
                        return;
                    }
            return fail(name, "a catalogue title");
        }
        fail(name, "a catalogue title");
    }
    bool ok() const { return error_.empty(); }

private:
    void fail(const char* name, const char* expected) {
        // The value itself is never quoted: the field may hold a credential.
        if (error_.empty()) error_ = std::string("field \"") + name + "\" must be " + expected;
    }
    const nlohmann::json& j_;
    std::string& error_;
};

}  // namespace

std::optional<SDKDataV2> SDKDataV2::Parse(std::string_view text, std::string& error) {
    error.clear();
    std::string parseError;
    std::optional<nlohmann::json> j = eng::parseJson(text, "SDKDataV2", &parseError);
    if (!j) {
        // The parser quotes what it last read, which may be part of a credential: drop that part.
        error = parseError.substr(0, parseError.find("; last read"));
        return std::nullopt;
    }
    if (!j->is_object()) {
        error = "the record must be a JSON object";
        return std::nullopt;
    }
    SDKDataV2 d;
    Reader r(*j, error);
    r.gameType("gameType", d.gameType);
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
    if (!r.ok()) return std::nullopt;
    return d;
}

std::optional<SDKDataV2> SDKDataV2::Load(std::string_view resourcePath) {
    std::optional<std::string> text = eng::Resources::readText(resourcePath);
    if (!text) {
        eng::log::error("SDKDataV2: the configuration resource " + std::string(resourcePath) +
                        " is missing; ad and platform services get no ids");
        return std::nullopt;
    }
    std::string error;
    std::optional<SDKDataV2> d = Parse(*text, error);
    if (!d) eng::log::error("SDKDataV2: " + std::string(resourcePath) + " is broken (" + error + ")");
    return d;
}

std::vector<std::string> SDKDataV2::Credentials() const {
    std::vector<std::string> out;
    for (const std::string* s : {&topOnAndroidAppKey, &topOnIOSAppKey, &tapClientToken, &tapAdnMediaKey,
                                 &umAndroidKey, &umIOSKey})
        if (!s->empty()) out.push_back(*s);
    return out;
}

}  // namespace game
