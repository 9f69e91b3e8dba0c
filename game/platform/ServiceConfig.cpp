#include "game/platform/ServiceConfig.h"

#include <cstdlib>

#include "engine/host/EngineContext.h"
#include "game/platform/ads/ConfigRecord.h"

namespace game {

namespace {
// One record per engine context, read when it is first asked for.
struct Loaded {
    std::optional<ServiceConfig> config;
};
}  // namespace

std::optional<ServiceConfig> ServiceConfig::Parse(std::string_view text, std::string& error) {
    std::optional<nlohmann::json> record = parseConfigRecord(text, "Config/Services", error);
    if (!record) return std::nullopt;
    ServiceConfig c;
    ConfigReader r(*record, error);
    r.text("giftCodeUrl", c.giftCodeUrl);
    r.text("hykbActivityKeyUrl", c.hykbActivityKeyUrl);
    r.text("hykbCheckUpdateUrl", c.hykbCheckUpdateUrl);
    r.text("caFile", c.caFile);
    // Without the field the default of 10 seconds stays; 0, a negative number or a non-number
    // fails the record.
    if (const nlohmann::json* t = r.find("requestTimeoutSeconds")) {
        if (t->is_number() && t->get<double>() > 0) c.requestTimeoutSeconds = t->get<double>();
        else r.fail("requestTimeoutSeconds", "a number of seconds above 0");
    }
    r.text("nonce", c.nonce);
    r.text("hykbVersionSecret", c.hykbVersionSecret);
    r.text("fcmAnswer", c.fcmAnswer);
    r.text("fcmUserId", c.fcmUserId);
    if (!r.ok()) return std::nullopt;
    return c;
}

const ServiceConfig& ServiceConfig::Get(eng::EngineContext& ctx) { return Mutable(ctx); }

ServiceConfig& ServiceConfig::Mutable(eng::EngineContext& ctx) {
    std::optional<ServiceConfig>& c = ctx.local<Loaded>().config;
    if (!c) c = loadConfigRecord<ServiceConfig>(ctx.resources, "Config/Services", "ServiceConfig").value_or(ServiceConfig{});
    return *c;
}

void ServiceConfig::Reload(eng::EngineContext& ctx) { ctx.local<Loaded>().config.reset(); }

std::string ServiceConfig::CaFilePath() const {
    // Only the tilde is cut: with HOME=/home/me, ~/a.pem becomes /home/me/a.pem. With HOME unset
    // or empty the path stays as written.
    if (caFile.rfind("~/", 0) == 0)
        if (const char* home = std::getenv("HOME"); home && *home) return std::string(home) + caFile.substr(1);
    return caFile;
}

eng::HttpOptions ServiceConfig::HttpOptions() const {
    eng::HttpOptions options;
    options.timeoutSeconds = requestTimeoutSeconds;
    options.caFile = CaFilePath();
    return options;
}

}  // namespace game
