#include "game/core/UConst.h"

#include <map>
#include <nlohmann/json.hpp>
#include <optional>

#include "engine/host/EngineContext.h"
#include "engine/io/Json.h"
#include "engine/io/Log.h"
#include "engine/io/Resources.h"

namespace game {

namespace {

const char* const kUrlsFile = "Config/Urls";

struct UrlTable {
    bool loaded = false;
    std::map<std::string, std::string> values;
};

const std::map<std::string, std::string>& urls(eng::EngineContext& ctx) {
    UrlTable& t = ctx.local<UrlTable>();
    if (t.loaded) return t.values;
    t.loaded = true;
    t.values.clear();
    std::optional<std::string> text = ctx.resources.readText(kUrlsFile);
    if (!text) return t.values;  // no file: the built-in addresses
    std::optional<nlohmann::json> parsed = eng::parseJson(*text, kUrlsFile, ctx.log);
    if (!parsed) return t.values;  // the parse error is already logged
    const nlohmann::json& j = *parsed;
    if (!j.is_object()) {
        ctx.log.error(std::string(kUrlsFile) + ": not a JSON object; using the built-in addresses");
        return t.values;
    }
    for (auto& [key, value] : j.items()) {
        if (value.is_string()) t.values[key] = value.get<std::string>();
        else ctx.log.error(std::string(kUrlsFile) + ": \"" + key + "\" is not a text; using the built-in address");
    }
    return t.values;
}

const std::string& lookup(eng::EngineContext& ctx, const std::string& key, const std::string& fallback) {
    const auto& values = urls(ctx);
    auto it = values.find(key);
    return it != values.end() ? it->second : fallback;
}

}  // namespace

std::string UConst::Url(eng::EngineContext& ctx, const std::string& key, const std::string& fallback) {
    return lookup(ctx, key, fallback);
}

void UConst::ReloadUrls(eng::EngineContext& ctx) { ctx.local<UrlTable>().loaded = false; }

#define TRICKDOOR_UCONST_URL(NAME, VALUE)                   \
    const std::string& UConst::NAME(eng::EngineContext& ctx) { \
        static const std::string fallback = VALUE;               \
        return lookup(ctx, #NAME, fallback);                     \
    }

TRICKDOOR_UCONST_URL(PrivacyUrl, "https://www.nubogames.com/privacy.html")
TRICKDOOR_UCONST_URL(UserAgreementUrl, "https://www.nubogames.com/agreement.html")
TRICKDOOR_UCONST_URL(PrivacyUrl_TarnGame, "https://www.tarngame.com/privacy.html")
TRICKDOOR_UCONST_URL(UserAgreementUrl_TarnGame, "https://www.tarngame.com/agreement.html")
TRICKDOOR_UCONST_URL(PrivacyUrl_Google, "https://www.nubogames.com/privacy_en.html")
TRICKDOOR_UCONST_URL(MarketHost, "market.android.com")
TRICKDOOR_UCONST_URL(QQGroupHost, "qm.qq.com")
TRICKDOOR_UCONST_URL(QQGroupKey, "NuboGamesPlayers")

#undef TRICKDOOR_UCONST_URL

}  // namespace game
