#pragma once
// What the game asks of the device: language, screen, network, browser, toast, storage,
// distribution channel, screen sleep and quitting. Main thread only.
#include <filesystem>
#include <glm/glm.hpp>
#include <optional>
#include <string>

#include "engine/host/CommandLine.h"
#include "engine/host/SystemLanguage.h"

namespace eng {

class EngineContext;

class Platform {
public:
    // Toasts expire by the real time of `ctx`'s clock; the storage folder is inside its
    // preference store. Both are read on each call (the clock is built after this).
    explicit Platform(EngineContext& ctx) : ctx_(ctx) {}
    Platform(const Platform&) = delete;
    Platform& operator=(const Platform&) = delete;

    // Takes the overrides of the command line (language, network, channel, size) and whether
    // the run is headless.
    void configure(const CommandLine& commandLine);
    bool headless() const;
    void setHeadless(bool headless);

    // --language NAME, else TRICKDOOR_LANGUAGE, else the system's preferred locale (LANG and
    // friends). A name that is not a language gives an error line and is passed over.
    SystemLanguage systemLanguage() const;
    void setLanguageOverride(std::string name);  // empty: none

    // The window's size in pixels (headless: --size, 1280x720 by default).
    glm::ivec2 screenSize() const;
    void setScreenSize(glm::ivec2 size);

    // True when an interface other than loopback is up and has an address; --offline and
    // --online decide instead when given.
    bool networkReachable() const;
    void setNetworkOverride(NetworkOverride network);
    NetworkOverride networkOverride() const;

    // Opens an http, https or mailto address in the browser (headless: only the log line
    // "open url: <url>"). Other schemes are refused with an error line.
    void openUrl(const std::string& url);
    const std::string& lastOpenedUrl() const;

    // A short notice; the UI layer draws the current one until it expires.
    void showToast(const std::string& text);
    struct Toast {
        std::string text;
        double expiresAt = 0;  // real time
    };
    std::optional<Toast> currentToast();
    static constexpr double kToastSeconds = 2.0;

    // A folder inside the preference store's data folder, made when first asked for.
    std::filesystem::path externalStorageDirectory() const;

    // --channel NAME, else TRICKDOOR_CHANNEL; empty by default.
    const std::string& channel();
    void setChannel(std::string channel);

    void keepScreenOn(bool on);
    bool screenKeptOn() const;

    // Asks the main loop to end after the current frame.
    void quit();
    bool quitRequested() const;

    // Back to the state of a fresh process (tests).
    void reset();

private:
    struct State {
        bool headless = false;
        std::string languageOverride;
        glm::ivec2 screenSize{1280, 720};
        NetworkOverride network = NetworkOverride::None;
        std::string lastOpenedUrl;
        std::optional<Toast> toast;
        std::optional<std::string> channel;  // unset: read the environment on first use
        bool screenKeptOn = false;
        bool quitRequested = false;
    };
    EngineContext& ctx_;
    State state_;
};

}  // namespace eng
