#include <gtest/gtest.h>
#include "engine/host/EngineContext.h"

#include <cstdlib>
#include <optional>
#include <string>

#include "engine/host/Platform.h"
#include "engine/io/Log.h"
#include "engine/io/Preferences.h"
#include "engine/time/Clock.h"
#include "tests/engine/io/TempFolder.h"
#include "tests/engine/support/EngineFixture.h"

namespace eng {
namespace {

// Sets environment variables for one test and puts the old values back.
class ScopedEnv {
public:
    // A null value removes the variable. Each call saves the value it replaces, even when the same
    // name is set twice.
    void set(const char* name, const char* value) {
        const char* old = std::getenv(name);
        // The text is copied because a later setenv may invalidate the pointer from getenv. An
        // empty optional means the variable did not exist, which differs from an empty value.
        saved_.emplace_back(name, old ? std::optional<std::string>(old) : std::nullopt);
        if (value) ::setenv(name, value, 1);
        else ::unsetenv(name);
    }
    ~ScopedEnv() {
        // Undone newest first. LC_ALL is removed in SetUp and may be set again by a test, so it
        // has two entries; going backwards, the value from before the test is written last.
        for (auto it = saved_.rbegin(); it != saved_.rend(); ++it) {
            if (it->second) ::setenv(it->first.c_str(), it->second->c_str(), 1);
            else ::unsetenv(it->first.c_str());
        }
    }

private:
    std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

class PlatformTest : public test::EngineFixture {
protected:
    void SetUp() override {
        engine().platform.setHeadless(true);
        env_.set("TRICKDOOR_LANGUAGE", nullptr);
        env_.set("LC_ALL", nullptr);
        env_.set("LC_MESSAGES", nullptr);
        env_.set("TRICKDOOR_CHANNEL", nullptr);
    }
    void TearDown() override {
        engine().platform.reset();
        engine().time.reset();
    }
    ScopedEnv env_;
};

TEST(SystemLanguageTest, ValuesAreTheGamesNumbers) {
    EXPECT_EQ(int(SystemLanguage::Afrikaans), 0);
    EXPECT_EQ(int(SystemLanguage::Chinese), 6);
    EXPECT_EQ(int(SystemLanguage::English), 10);
    EXPECT_EQ(int(SystemLanguage::French), 14);
    EXPECT_EQ(int(SystemLanguage::Japanese), 22);
    EXPECT_EQ(int(SystemLanguage::Korean), 23);
    EXPECT_EQ(int(SystemLanguage::Vietnamese), 39);
    EXPECT_EQ(int(SystemLanguage::ChineseSimplified), 40);
    EXPECT_EQ(int(SystemLanguage::ChineseTraditional), 41);
    EXPECT_EQ(int(SystemLanguage::Unknown), 42);
    // A round trip over 0 to 42: a number without a name, or two numbers sharing one, would fail
    // to come back as itself.
    for (int i = 0; i <= 42; ++i)
        EXPECT_EQ(systemLanguageFromName(systemLanguageName(SystemLanguage(i))), SystemLanguage(i)) << i;
    EXPECT_EQ(systemLanguageFromName("french"), std::nullopt);  // exact spelling only
}

TEST(SystemLanguageTest, LocalesMapToLanguages) {
    using L = SystemLanguage;
    // A script tag beats the region: zh_HK is traditional, but zh_Hans_HK is simplified. Encodings
    // after a dot and modifiers after @ do not matter, and a bare zh stays plain Chinese.
    const std::pair<const char*, L> cases[] = {
        {"zh_CN.UTF-8", L::ChineseSimplified}, {"zh_SG", L::ChineseSimplified},
        {"zh-Hans", L::ChineseSimplified},     {"zh_Hans_HK", L::ChineseSimplified},
        {"zh_TW.UTF-8", L::ChineseTraditional}, {"zh_HK.Big5", L::ChineseTraditional},
        {"zh-Hant-TW", L::ChineseTraditional}, {"zh_MO", L::ChineseTraditional},
        {"zh", L::Chinese},                    {"zh.UTF-8", L::Chinese},
        {"en_US.UTF-8", L::English},           {"en_GB", L::English},
        {"fr_FR.UTF-8", L::French},            {"de_DE@euro", L::German},
        {"ja_JP.UTF-8", L::Japanese},          {"ko_KR.EUC-KR", L::Korean},
        {"pt_BR", L::Portuguese},              {"nb_NO", L::Norwegian},
        {"iw_IL", L::Hebrew},                  {"C", L::Unknown},
        {"POSIX", L::Unknown},                 {"C.UTF-8", L::Unknown},
        {"", L::Unknown},                      {"xx_YY", L::Unknown},
    };
    for (auto [locale, language] : cases)
        EXPECT_EQ(systemLanguageFromLocale(locale), language) << locale;
}

TEST_F(PlatformTest, LanguageOverridesComeBeforeTheLocale) {
    env_.set("LANG", "zh_TW.UTF-8");
    EXPECT_EQ(engine().platform.systemLanguage(), SystemLanguage::ChineseTraditional);
    env_.set("LC_ALL", "ja_JP.UTF-8");  // LC_ALL outranks LANG
    EXPECT_EQ(engine().platform.systemLanguage(), SystemLanguage::Japanese);
    env_.set("TRICKDOOR_LANGUAGE", "French");
    EXPECT_EQ(engine().platform.systemLanguage(), SystemLanguage::French);
    CommandLine cl = CommandLine::parse({"--language", "ChineseSimplified"});
    engine().platform.configure(cl);
    EXPECT_EQ(engine().platform.systemLanguage(), SystemLanguage::ChineseSimplified);
}

TEST_F(PlatformTest, UnknownLanguageNameIsReportedAndPassedOver) {
    env_.set("LANG", "ko_KR.UTF-8");
    env_.set("TRICKDOOR_LANGUAGE", "Klingon");
    engine().platform.setLanguageOverride("english");
    LogCapture log(engine().log);
    EXPECT_EQ(engine().platform.systemLanguage(), SystemLanguage::Korean);
    EXPECT_TRUE(log.contains("--language: unknown language \"english\""));
    EXPECT_TRUE(log.contains("TRICKDOOR_LANGUAGE: unknown language \"Klingon\""));
}

TEST_F(PlatformTest, NetworkOverridesWin) {
    engine().platform.configure(CommandLine::parse({"--offline"}));
    EXPECT_FALSE(engine().platform.networkReachable());
    engine().platform.configure(CommandLine::parse({"--online"}));
    EXPECT_TRUE(engine().platform.networkReachable());
}

TEST_F(PlatformTest, OpenUrlLogsAndRecordsWebAddressesOnly) {
    LogCapture log(engine().log);
    engine().platform.openUrl("https://example.com/privacy.html");
    EXPECT_EQ(engine().platform.lastOpenedUrl(), "https://example.com/privacy.html");
    EXPECT_TRUE(log.contains("open url: https://example.com/privacy.html"));
    // The scheme is compared without regard to case.
    for (const char* good : {"HTTPS://example.com/a", "Http://example.com/b", "MAILTO:team@example.com"}) {
        engine().platform.openUrl(good);
        EXPECT_EQ(engine().platform.lastOpenedUrl(), good);
    }
    engine().platform.openUrl("https://example.com/privacy.html");
    for (const char* bad : {"file:///etc/passwd", "javascript:alert(1)", "", "/usr/bin/xterm", "https:",
                            "https:/x", "httpsx://example.com", "mailto:", "FILE:///etc/passwd"}) {
        engine().platform.openUrl(bad);
        EXPECT_EQ(engine().platform.lastOpenedUrl(), "https://example.com/privacy.html") << bad;
    }
    EXPECT_TRUE(log.contains("open url refused: file:///etc/passwd"));
}

TEST_F(PlatformTest, ToastShowsUntilItExpiresOnRealTime) {
    LogCapture log(engine().log);
    engine().time.setTimeScale(0);  // a paused game still lets the notice go
    engine().platform.showToast("已实名，可进入游戏");
    EXPECT_TRUE(log.contains("toast: 已实名，可进入游戏"));
    ASSERT_TRUE(engine().platform.currentToast());
    EXPECT_EQ(engine().platform.currentToast()->text, "已实名，可进入游戏");
    engine().time.beginFrame(float(Platform::kToastSeconds) - 0.1f);
    EXPECT_TRUE(engine().platform.currentToast());
    engine().time.beginFrame(0.2f);
    EXPECT_FALSE(engine().platform.currentToast());
}

TEST_F(PlatformTest, ChannelFromCommandLineElseEnvironment) {
    EXPECT_EQ(engine().platform.channel(), "");
    engine().platform.reset();
    env_.set("TRICKDOOR_CHANNEL", "HYKB");
    EXPECT_EQ(engine().platform.channel(), "HYKB");
    engine().platform.configure(CommandLine::parse({"--channel", "TapIO"}));
    EXPECT_EQ(engine().platform.channel(), "TapIO");
}

TEST_F(PlatformTest, ExternalStorageIsAFolderInTheDataFolder) {
    test::TempFolder folder;
    engine().prefs.open(folder / "prefs.json");
    const auto dir = engine().platform.externalStorageDirectory();
    EXPECT_EQ(dir.parent_path(), folder.path());
    EXPECT_TRUE(std::filesystem::is_directory(dir));
}

TEST_F(PlatformTest, QuitAndScreenSleepAreRecorded) {
    EXPECT_FALSE(engine().platform.quitRequested());
    engine().platform.quit();
    EXPECT_TRUE(engine().platform.quitRequested());
    engine().platform.keepScreenOn(true);
    EXPECT_TRUE(engine().platform.screenKeptOn());
    engine().platform.keepScreenOn(false);
    EXPECT_FALSE(engine().platform.screenKeptOn());
}

}  // namespace
}  // namespace eng
