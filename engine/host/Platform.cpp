#include "engine/host/Platform.h"

#include <cctype>

#include "engine/host/EngineContext.h"

#include <SDL.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <sys/socket.h>

#include <cstdlib>

#include "engine/io/Log.h"
#include "engine/io/Preferences.h"
#include "engine/time/Clock.h"

namespace eng {

namespace {
std::optional<SystemLanguage> languageByName(Log& log, const std::string& name, const char* from) {
    if (name.empty()) return std::nullopt;
    if (auto l = systemLanguageFromName(name)) return l;
    log.error(std::string(from) + ": unknown language \"" + name + "\"");
    return std::nullopt;
}

// Starting rfind at position 0 lets it match only at the front, so the rest of the string is not
// searched.
bool startsWith(const std::string& s, const char* prefix) { return s.rfind(prefix, 0) == 0; }
}  // namespace

void Platform::configure(const CommandLine& cl) {
    State& s = state_;
    s.headless = cl.headless;
    s.languageOverride = cl.language;
    s.network = cl.network;
    if (!cl.channel.empty()) s.channel = cl.channel;
    if (cl.size) s.screenSize = *cl.size;
}

bool Platform::headless() const { return state_.headless; }
void Platform::setHeadless(bool headless) { state_.headless = headless; }

SystemLanguage Platform::systemLanguage() const {
    if (auto l = languageByName(ctx_.log, state_.languageOverride, "--language")) return *l;
    if (const char* env = std::getenv("TRICKDOOR_LANGUAGE"))
        if (auto l = languageByName(ctx_.log, env, "TRICKDOOR_LANGUAGE")) return *l;
    // POSIX order: LC_ALL over LC_MESSAGES over LANG.
    for (const char* var : {"LC_ALL", "LC_MESSAGES", "LANG"})
        if (const char* v = std::getenv(var); v && *v) return systemLanguageFromLocale(v);
    // Systems without the variables (Windows, macOS, Android) answer through SDL.
    SystemLanguage result = SystemLanguage::Unknown;
    if (SDL_Locale* locales = SDL_GetPreferredLocales()) {
        if (locales[0].language) {
            std::string tag = locales[0].language;
            if (locales[0].country) tag += std::string("_") + locales[0].country;
            result = systemLanguageFromLocale(tag);
        }
        SDL_free(locales);
    }
    return result;
}

void Platform::setLanguageOverride(std::string name) { state_.languageOverride = std::move(name); }

glm::ivec2 Platform::screenSize() const { return state_.screenSize; }
void Platform::setScreenSize(glm::ivec2 size) { state_.screenSize = size; }

bool Platform::networkReachable() const {
    switch (state_.network) {
        case NetworkOverride::Offline: return false;
        case NetworkOverride::Online: return true;
        case NetworkOverride::None: break;
    }
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0) return false;
    bool up = false;
    for (ifaddrs* a = list; a && !up; a = a->ifa_next) {
        if (!a->ifa_addr || (a->ifa_flags & IFF_LOOPBACK)) continue;
        if (!(a->ifa_flags & IFF_UP) || !(a->ifa_flags & IFF_RUNNING)) continue;
        const int family = a->ifa_addr->sa_family;
        up = family == AF_INET || family == AF_INET6;
    }
    freeifaddrs(list);
    return up;
}

void Platform::setNetworkOverride(NetworkOverride network) { state_.network = network; }
NetworkOverride Platform::networkOverride() const { return state_.network; }

void Platform::openUrl(const std::string& url) {
    // Addresses come from configuration and web answers: nothing but web and mail links may
    // start a program on the player's machine.
    // The scheme is compared without regard to case ("HTTPS://" is a web address too).
    const size_t colon = url.find(':');
    std::string scheme = colon == std::string::npos ? std::string() : url.substr(0, colon);
    for (char& c : scheme) c = char(std::tolower(static_cast<unsigned char>(c)));
    const std::string rest = colon == std::string::npos ? std::string() : url.substr(colon + 1);
    const bool web = (scheme == "http" || scheme == "https") && startsWith(rest, "//") && rest.size() > 2;
    const bool mail = scheme == "mailto" && rest.size() > 0;
    if (!web && !mail) {
        ctx_.log.error("open url refused: " + url);
        return;
    }
    state_.lastOpenedUrl = url;
    ctx_.log.info("open url: " + url);
    if (!state_.headless && SDL_OpenURL(url.c_str()) != 0)
        ctx_.log.error(std::string("open url failed: ") + SDL_GetError());
}

const std::string& Platform::lastOpenedUrl() const { return state_.lastOpenedUrl; }

void Platform::showToast(const std::string& text) {
    ctx_.log.info("toast: " + text);
    state_.toast = Toast{text, ctx_.time.realtimeSinceStartup() + kToastSeconds};
}

std::optional<Platform::Toast> Platform::currentToast() {
    auto& t = state_.toast;
    if (t && ctx_.time.realtimeSinceStartup() >= t->expiresAt) t.reset();
    return t;
}

std::filesystem::path Platform::externalStorageDirectory() const {
    std::filesystem::path dir = ctx_.prefs.dataFolder() / "external";
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    if (ec) ctx_.log.error("external storage " + dir.string() + ": " + ec.message());
    return dir;
}

const std::string& Platform::channel() {
    auto& c = state_.channel;
    if (!c) {
        const char* env = std::getenv("TRICKDOOR_CHANNEL");
        c = env ? env : "";
    }
    return *c;
}

void Platform::setChannel(std::string channel) { state_.channel = std::move(channel); }

void Platform::keepScreenOn(bool on) {
    state_.screenKeptOn = on;
    if (SDL_WasInit(SDL_INIT_VIDEO)) {
        if (on)
            SDL_DisableScreenSaver();
        else
            SDL_EnableScreenSaver();
    }
}

bool Platform::screenKeptOn() const { return state_.screenKeptOn; }

void Platform::quit() { state_.quitRequested = true; }
bool Platform::quitRequested() const { return state_.quitRequested; }

void Platform::reset() { state_ = State{}; }

}  // namespace eng
