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

class Platform {
public:
    // Takes the overrides of the command line (language, network, channel, size) and whether
    // the run is headless.
    static void configure(const CommandLine& commandLine);
    static bool headless();
    static void setHeadless(bool headless);

    // --language NAME, else TRICKDOOR_LANGUAGE, else the system's preferred locale (LANG and
    // friends). A name that is not a language gives an error line and is passed over.
    static SystemLanguage systemLanguage();
    static void setLanguageOverride(std::string name);  // empty: none

    // The window's size in pixels (headless: --size, 1280x720 by default).
    static glm::ivec2 screenSize();
    static void setScreenSize(glm::ivec2 size);

    // True when an interface other than loopback is up and has an address; --offline and
    // --online decide instead when given.
    static bool networkReachable();
    static void setNetworkOverride(NetworkOverride network);
    static NetworkOverride networkOverride();

    // Opens an http, https or mailto address in the browser (headless: only the log line
    // "open url: <url>"). Other schemes are refused with an error line.
    static void openUrl(const std::string& url);
    static const std::string& lastOpenedUrl();

    // A short notice; the UI layer draws the current one until it expires.
    static void showToast(const std::string& text);
    struct Toast {
        std::string text;
        double expiresAt = 0;  // real time
    };
    static std::optional<Toast> currentToast();
    static constexpr double kToastSeconds = 2.0;

    // A folder inside the preference store's data folder, made when first asked for.
    static std::filesystem::path externalStorageDirectory();

    // --channel NAME, else TRICKDOOR_CHANNEL; empty by default.
    static const std::string& channel();
    static void setChannel(std::string channel);

    static void keepScreenOn(bool on);
    static bool screenKeptOn();

    // Asks the main loop to end after the current frame.
    static void quit();
    static bool quitRequested();

    // Back to the state of a fresh process (tests).
    static void reset();
};

}  // namespace eng
