#include "engine/io/Log.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>

namespace {

// Keeps each test from leaking a disabled log into the next one.
class LogTest : public ::testing::Test {
protected:
    void TearDown() override { eng::log::setEnabled(true); }
};

TEST_F(LogTest, CaptureRecordsEachLevelWithItsPrefixInOrderAndKeepsUtf8) {
    eng::LogCapture capture;
    eng::log::info("关卡 Level_Easy 已加载");
    eng::log::warning("没有找到钥匙");
    eng::log::error("门打不开: 100%");
    EXPECT_EQ(capture.lines(), (std::vector<std::string>{
                                   "[info] 关卡 Level_Easy 已加载",
                                   "[warning] 没有找到钥匙",
                                   "[error] 门打不开: 100%",
                               }));
    EXPECT_TRUE(capture.contains("钥匙"));
    EXPECT_FALSE(capture.contains("[error] 没有"));
    capture.clear();
    EXPECT_TRUE(capture.lines().empty());
}

TEST_F(LogTest, CapturesSeeOnlyWhatIsLoggedDuringTheirLifetime) {
    eng::log::info("before");
    eng::LogCapture outer;
    {
        eng::LogCapture inner;
        eng::log::info("both");
        EXPECT_EQ(inner.lines(), std::vector<std::string>{"[info] both"});
    }
    eng::log::info("after");
    EXPECT_EQ(outer.lines(), (std::vector<std::string>{"[info] both", "[info] after"}));
}

TEST_F(LogTest, DisabledLogNeitherPrintsNorCaptures) {
    eng::LogCapture capture;
    ::testing::internal::CaptureStderr();
    eng::log::setEnabled(false);
    eng::log::error("silenced line");
    eng::log::setEnabled(true);
    eng::log::error("audible line");
    const std::string printed = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(printed.find("silenced line"), std::string::npos);
    EXPECT_NE(printed.find("audible line"), std::string::npos);
    EXPECT_EQ(capture.lines(), std::vector<std::string>{"[error] audible line"});
}

// A release build starts with its log off, but a broken file or answer is still named; switching the
// whole log off (a fuzzer, TRICKDOOR_LOG=off) silences that too.
TEST_F(LogTest, ProblemsAreSaidInEveryBuildUnlessTheWholeLogIsOff) {
#ifdef NDEBUG
    const bool chatter = false;
#else
    const bool chatter = true;
#endif
    eng::LogCapture capture;
    eng::log::restoreBuildDefault();
    eng::log::info("routine line");
    eng::log::problem("Level/Level_X: Door: unknown key");
    eng::log::setEnabled(false);
    eng::log::problem("silenced problem");
    std::vector<std::string> expected;
    if (chatter) expected.push_back("[info] routine line");
    expected.push_back("[error] Level/Level_X: Door: unknown key");
    EXPECT_EQ(capture.lines(), expected);
}

TEST_F(LogTest, EnvironmentSwitchesTheLogOnAndOff) {
    struct Case {
        std::optional<const char*> value;
        bool enabledBefore;
        bool enabledAfter;
    };
    const Case cases[] = {
        {"off", true, false},
        {"on", false, true},
        {std::nullopt, false, false},  // unset leaves the setting alone
        {std::nullopt, true, true},
        {"loud", true, true},          // unknown word: unchanged
    };
    const char* saved = std::getenv("TRICKDOOR_LOG");
    const std::optional<std::string> restore = saved ? std::optional<std::string>(saved) : std::nullopt;
    for (const Case& c : cases) {
        if (c.value) {
            ::setenv("TRICKDOOR_LOG", *c.value, 1);
        } else {
            ::unsetenv("TRICKDOOR_LOG");
        }
        eng::log::setEnabled(c.enabledBefore);
        eng::log::setLevelFromEnv();
        EXPECT_EQ(eng::log::enabled(), c.enabledAfter) << (c.value ? *c.value : "(unset)");
    }
    eng::log::setEnabled(true);
    eng::LogCapture capture;
    ::setenv("TRICKDOOR_LOG", "loud", 1);
    eng::log::setLevelFromEnv();
    EXPECT_TRUE(capture.contains("[warning] log: TRICKDOOR_LOG"));
    if (restore) {
        ::setenv("TRICKDOOR_LOG", restore->c_str(), 1);
    } else {
        ::unsetenv("TRICKDOOR_LOG");
    }
}

}  // namespace
