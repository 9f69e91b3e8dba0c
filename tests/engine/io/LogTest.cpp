#include "engine/io/Log.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/host/EngineContext.h"

namespace {

// Sets TRICKDOOR_LOG (or unsets it) for one test and puts back what was there.
class ScopedLogEnv {
public:
    explicit ScopedLogEnv(std::optional<const char*> value) {
        if (const char* saved = std::getenv("TRICKDOOR_LOG")) saved_ = saved;
        set(value);
    }
    ~ScopedLogEnv() { set(saved_ ? std::optional<const char*>(saved_->c_str()) : std::nullopt); }
    ScopedLogEnv(const ScopedLogEnv&) = delete;
    ScopedLogEnv& operator=(const ScopedLogEnv&) = delete;
    static void set(std::optional<const char*> value) {
        if (value) {
            ::setenv("TRICKDOOR_LOG", *value, 1);
        } else {
            ::unsetenv("TRICKDOOR_LOG");
        }
    }

private:
    std::optional<std::string> saved_;
};

#ifdef NDEBUG
constexpr bool kChattyBuild = false;
#else
constexpr bool kChattyBuild = true;
#endif

TEST(LogTest, CaptureRecordsEachLevelWithItsPrefixInOrderAndKeepsUtf8) {
    eng::Log log;
    log.setEnabled(true);
    eng::LogCapture capture(log);
    log.info("关卡 Level_Easy 已加载");
    log.warning("没有找到钥匙");
    log.error("门打不开: 100%");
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

TEST(LogTest, CapturesSeeOnlyWhatIsLoggedDuringTheirLifetime) {
    eng::Log log;
    log.setEnabled(true);
    log.info("before");
    eng::LogCapture outer(log);
    {
        eng::LogCapture inner(log);
        log.info("both");
        EXPECT_EQ(inner.lines(), std::vector<std::string>{"[info] both"});
    }
    log.info("after");
    EXPECT_EQ(outer.lines(), (std::vector<std::string>{"[info] both", "[info] after"}));
}

TEST(LogTest, DisabledLogNeitherPrintsNorCaptures) {
    eng::Log log;
    eng::LogCapture capture(log);
    ::testing::internal::CaptureStderr();
    log.setEnabled(false);
    log.error("silenced line");
    log.problem("silenced problem");
    log.setEnabled(true);
    log.error("audible line");
    const std::string printed = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(printed.find("silenced"), std::string::npos);
    EXPECT_NE(printed.find("[error] audible line\n"), std::string::npos) << printed;
    EXPECT_EQ(capture.lines(), std::vector<std::string>{"[error] audible line"});
}

// A release build starts with its log off, but a broken file or answer is still named; switching the
// whole log off (a fuzzer, TRICKDOOR_LOG=off) silences that too.
TEST(LogTest, ProblemsAreSaidInEveryBuildUnlessTheWholeLogIsOff) {
    eng::Log log;
    eng::LogCapture capture(log);
    log.restoreBuildDefault();
    log.info("routine line");
    log.problem("Level/Level_X: Door: unknown key");
    log.setEnabled(false);
    log.problem("silenced problem");
    std::vector<std::string> expected;
    if (kChattyBuild) expected.push_back("[info] routine line");
    expected.push_back("[error] Level/Level_X: Door: unknown key");
    EXPECT_EQ(capture.lines(), expected);
}

TEST(LogTest, EnvironmentSwitchesTheLogOnAndOff) {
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
    ScopedLogEnv restore(std::nullopt);
    for (const Case& c : cases) {
        ScopedLogEnv::set(c.value);
        eng::Log log;
        log.setEnabled(c.enabledBefore);
        log.setLevelFromEnv();
        EXPECT_EQ(log.enabled(), c.enabledAfter) << (c.value ? *c.value : "(unset)");
    }
    ScopedLogEnv::set("loud");
    eng::Log log;
    log.setEnabled(true);
    eng::LogCapture capture(log);
    log.setLevelFromEnv();
    EXPECT_TRUE(capture.contains("[warning] log: TRICKDOOR_LOG must be 'on' or 'off', not 'loud'"));
}

// A log starts as the build wants it, then as the environment says: every context made after
// `--log` (which sets TRICKDOOR_LOG=on before any context) starts on, a headless job's too.
TEST(LogTest, ANewLogStartsFromTheBuildThenTheEnvironment) {
    struct Case {
        std::optional<const char*> value;
        bool enabled;
    };
    const Case cases[] = {
        {std::nullopt, kChattyBuild},
        {"on", true},
        {"off", false},
        {"loud", kChattyBuild},
    };
    ScopedLogEnv restore(std::nullopt);
    for (const Case& c : cases) {
        ScopedLogEnv::set(c.value);
        eng::Log log;
        EXPECT_EQ(log.enabled(), c.enabled) << (c.value ? *c.value : "(unset)");
        eng::LogCapture capture(log);
        log.problem("broken save");
        EXPECT_EQ(capture.lines().size(), c.value && std::string(*c.value) == "off" ? 0u : 1u)
            << (c.value ? *c.value : "(unset)");
    }
}

// Two contexts in one process: a line, a capture or a switch of one never reaches the other.
TEST(LogTest, TwoContextsKeepTheirLinesCapturesAndSwitchesApart) {
    auto first = std::make_unique<eng::EngineContext>();
    auto second = std::make_unique<eng::EngineContext>();
    first->log.setEnabled(true);
    second->log.setEnabled(true);
    auto firstLines = std::make_unique<eng::LogCapture>(first->log);  // must not outlive its log
    eng::LogCapture secondLines(second->log);

    first->log.info("first's line");
    second->log.warning("second's line");
    EXPECT_EQ(firstLines->lines(), std::vector<std::string>{"[info] first's line"});
    EXPECT_EQ(secondLines.lines(), std::vector<std::string>{"[warning] second's line"});

    first->log.setEnabled(false);
    EXPECT_TRUE(second->log.enabled());
    first->log.problem("first silenced");
    second->log.problem("second still speaks");
    EXPECT_EQ(firstLines->lines().size(), 1u);
    EXPECT_EQ(secondLines.lines().back(), "[error] second still speaks");

    // Destroying one context leaves the other's log and captures working.
    firstLines.reset();
    first.reset();
    second->log.info("after the first is gone");
    EXPECT_EQ(secondLines.lines().back(), "[info] after the first is gone");
}

// Two threads logging into two contexts at once: each capture gets exactly its own lines.
TEST(LogTest, ContextsOnTwoThreadsRecordOnlyTheirOwnLines) {
    constexpr int kLines = 200;
    eng::Log a, b;
    a.setEnabled(true);
    b.setEnabled(true);
    eng::LogCapture fromA(a), fromB(b);
    ::testing::internal::CaptureStderr();
    std::thread ta([&] { for (int i = 0; i < kLines; ++i) a.info("a " + std::to_string(i)); });
    std::thread tb([&] { for (int i = 0; i < kLines; ++i) b.info("b " + std::to_string(i)); });
    ta.join();
    tb.join();
    const std::string printed = ::testing::internal::GetCapturedStderr();
    ASSERT_EQ(fromA.lines().size(), size_t(kLines));
    ASSERT_EQ(fromB.lines().size(), size_t(kLines));
    for (int i = 0; i < kLines; ++i) {
        EXPECT_EQ(fromA.lines()[size_t(i)], "[info] a " + std::to_string(i));
        EXPECT_EQ(fromB.lines()[size_t(i)], "[info] b " + std::to_string(i));
    }
    // Whole lines on stderr: none is cut into by the other thread's.
    size_t start = 0, whole = 0;
    for (size_t end; (end = printed.find('\n', start)) != std::string::npos; start = end + 1) {
        const std::string line = printed.substr(start, end - start);
        const size_t text = line.find("[info] ");
        ASSERT_NE(text, std::string::npos) << line;
        const std::string rest = line.substr(text + 7);
        EXPECT_TRUE(rest.rfind("a ", 0) == 0 || rest.rfind("b ", 0) == 0) << line;
        EXPECT_EQ(rest.find_first_not_of("ab 0123456789"), std::string::npos) << line;
        ++whole;
    }
    EXPECT_EQ(whole, size_t(2 * kLines));
}

// A line written before any context exists keeps the log's format: "hh:mm:ss.mmm [level] text".
TEST(LogTest, ProcessLinesUseTheLogFormat) {
    struct Case {
        eng::LogLevel level;
        const char* name;
    };
    const Case cases[] = {{eng::LogLevel::Info, "info"}, {eng::LogLevel::Warning, "warning"}, {eng::LogLevel::Error, "error"}};
    for (const Case& c : cases) {
        ::testing::internal::CaptureStderr();
        eng::logToStderr(c.level, "command line: --fps needs a number");
        const std::string printed = ::testing::internal::GetCapturedStderr();
        const std::string tail = std::string(" [") + c.name + "] command line: --fps needs a number\n";
        ASSERT_EQ(printed.size(), 12 + tail.size()) << printed;
        EXPECT_EQ(printed.substr(12), tail);
        for (int i : {0, 1, 3, 4, 6, 7, 9, 10, 11})
            EXPECT_TRUE(std::isdigit(static_cast<unsigned char>(printed[size_t(i)]))) << printed;
        EXPECT_EQ(printed[2], ':');
        EXPECT_EQ(printed[5], ':');
        EXPECT_EQ(printed[8], '.');
    }
}

}  // namespace
