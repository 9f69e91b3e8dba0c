#include <gtest/gtest.h>

#include "engine/host/CommandLine.h"

namespace eng {
namespace {

TEST(CommandLineTest, ReadsEveryOption) {
    CommandLine cl = CommandLine::parse({"--headless", "--replay", "r.json", "--level", "Level_Easy", "--frames", "120",
                                         "--channel", "TapIO", "--language=French", "--offline", "--screenshot",
                                         "/tmp/a.png", "--size", "800x600", "--fps=30", "--renderer", "software",
                                         "--fcm-answer", "2003", "--whole-game", "--log", "--ads", "admob",
                                         "--launcher", "video"});
    EXPECT_TRUE(cl.errors.empty());
    EXPECT_TRUE(cl.headless);
    EXPECT_TRUE(cl.wholeGame);
    EXPECT_TRUE(cl.log);
    EXPECT_EQ(cl.replays, (std::vector<std::string>{"r.json"}));
    EXPECT_EQ(cl.level, "Level_Easy");
    EXPECT_EQ(cl.frames, 120);
    EXPECT_EQ(cl.channel, "TapIO");
    EXPECT_EQ(cl.language, "French");
    EXPECT_EQ(cl.network, NetworkOverride::Offline);
    EXPECT_EQ(cl.screenshot, "/tmp/a.png");
    EXPECT_EQ(cl.size, glm::ivec2(800, 600));
    EXPECT_EQ(cl.fps, 30);
    EXPECT_EQ(cl.renderer, RendererChoice::Software);
    EXPECT_EQ(cl.fcmAnswer, "2003");
    EXPECT_EQ(cl.ads, "admob");
    EXPECT_EQ(cl.launcher, "video");
    EXPECT_FLOAT_EQ(cl.headlessFrameTime(), 1.0f / 30);
}

TEST(CommandLineTest, DefaultsWithNoArguments) {
    CommandLine cl = CommandLine::parse({});
    EXPECT_FALSE(cl.headless);
    EXPECT_FALSE(cl.wholeGame);
    EXPECT_FALSE(cl.log);
    EXPECT_FALSE(cl.frames);
    EXPECT_FALSE(cl.size);
    EXPECT_EQ(cl.network, NetworkOverride::None);
    EXPECT_EQ(cl.renderer, RendererChoice::Auto);
    EXPECT_FLOAT_EQ(cl.headlessFrameTime(), 1.0f / 60);
    const char* argv[] = {"trickdoor", "--online", "--offline", "--online"};
    EXPECT_EQ(CommandLine::parse(4, argv).network, NetworkOverride::Online);  // the last one wins
}

TEST(CommandLineTest, BadInputIsReportedAndPassedOver) {
    struct Case { std::vector<std::string> args; std::string error; };
    const Case cases[] = {
        {{"--frames", "ten"}, "--frames wants a whole number"},
        {{"--frames", "-3"}, "--frames wants a whole number"},
        {{"--frames", "12abc"}, "--frames wants a whole number"},
        {{"--fps", "0"}, "--fps wants frames per second"},
        {{"--renderer", "vulkan"}, "--renderer wants auto, hardware or software"},
        {{"--launcher", "Video"}, "--launcher wants logo, video or hykb"},
        {{"--size", "1280"}, "--size wants WIDTHxHEIGHT"},
        {{"--size", "0x720"}, "--size wants WIDTHxHEIGHT"},
        {{"--size", "99999x720"}, "--size wants WIDTHxHEIGHT"},
        {{"--replay"}, "--replay needs a value"},
        {{"--jobs", "0"}, "--jobs wants a number of threads from 1 to"},
        {{"--jobs", "four"}, "--jobs wants a number of threads"},
        {{"--jobs", "-2"}, "--jobs wants a number of threads"},
        {{"--headless=yes"}, "--headless takes no value"},
        {{"--fullscreen"}, "unknown option \"--fullscreen\""},
        {{"level.json"}, "unknown option \"level.json\""},
    };
    for (const Case& c : cases) {
        CommandLine cl = CommandLine::parse(c.args);
        ASSERT_EQ(cl.errors.size(), 1u) << c.args[0];
        EXPECT_NE(cl.errors[0].find(c.error), std::string::npos) << cl.errors[0];
        EXPECT_FALSE(cl.frames);
        EXPECT_FALSE(cl.fps);
        EXPECT_FALSE(cl.size);
        EXPECT_FALSE(cl.headless);
    }
    // The options around a bad one still count.
    CommandLine cl = CommandLine::parse({"--headless", "--bogus", "--frames", "5"});
    EXPECT_TRUE(cl.headless);
    EXPECT_EQ(cl.frames, 5);
}

// --jobs is for headless replays only: anywhere else it is said and the run is one session.
TEST(CommandLineTest, JobsOnlyForHeadlessReplays) {
    struct Case { std::vector<std::string> args; int jobs; std::string error; };
    const Case cases[] = {
        {{"--headless", "--replay", "a.json", "--replay", "b.json", "--jobs", "4"}, 4, ""},
        {{"--jobs=2", "--headless", "--replay", "a.json"}, 2, ""},     // anywhere on the line
        {{"--headless", "--replay", "a.json", "--jobs", "1"}, 1, ""},  // one session, as without it
        {{"--replay", "a.json", "--jobs", "4"}, 1, "--jobs plays replays headless only"},
        {{"--replay", "a.json", "--jobs", "1"}, 1, "--jobs plays replays headless only"},
        {{"--headless", "--jobs", "4"}, 1, "--jobs needs replays to play"},
        {{"--headless", "--whole-game", "--replay", "a.json", "--jobs", "4"}, 1, "not --whole-game"},
    };
    for (const Case& c : cases) {
        CommandLine cl = CommandLine::parse(c.args);
        EXPECT_EQ(cl.jobs, c.jobs) << c.args.back();
        if (c.error.empty()) {
            EXPECT_TRUE(cl.errors.empty()) << cl.errors.front();
        } else {
            ASSERT_EQ(cl.errors.size(), 1u);
            EXPECT_NE(cl.errors[0].find(c.error), std::string::npos) << cl.errors[0];
        }
    }
    EXPECT_EQ(CommandLine::parse({}).jobs, 1);
}

}  // namespace
}  // namespace eng
