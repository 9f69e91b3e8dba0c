// The start-up movie's launchers: the shipped scenes lead to the main scene when the movie ends
// or is cut short, and a broken movie file goes straight on with one error line.
#include <gtest/gtest.h>
#include "engine/host/EngineContext.h"

#include <filesystem>
#include <functional>

#include "engine/host/Frame.h"
#include "engine/host/Platform.h"
#include "engine/host/SceneManager.h"
#include "engine/input/Input.h"
#include "engine/scene/World.h"
#include "engine/video/VideoPlayer.h"
#include "game/core/SplashVideo.h"
#include "game/platform/hykb/HYKBManager.h"
#include "tests/game/core/GameFixture.h"

namespace game::test {
namespace {

class SplashVideoTest : public MainSceneFixture {
protected:
    // One frame as the main loop runs it: a scene change asked for in it happens after it.
    void frame(float dt = 1.0f / 30) {
        engine().scenes.setFrameRunning(true);
        engine().frame.run(dt);
        engine().scenes.setFrameRunning(false);
        engine().scenes.runPending();
    }
    void framesFor(float seconds, float dt = 1.0f / 30) {
        for (int i = 0; i < int(seconds / dt + 0.5f); ++i) frame(dt);
    }
    std::string scene() { return engine().scenes.activeSceneName(); }
    int errorLines() {
        int n = 0;
        for (const std::string& line : log().lines()) n += line.rfind("[error]", 0) == 0;
        return n;
    }
};

TEST_F(SplashVideoTest, VideoLauncherPlaysTheMovieToItsEndThenTheMainScene) {
    ASSERT_TRUE(engine().scenes.loadScene("LauncherVideo"));
    frame();
    eng::VideoPlayer* video = engine().world.findFirst<eng::VideoPlayer>();
    ASSERT_NE(video, nullptr);
    EXPECT_TRUE(video->isPlaying());
    EXPECT_EQ(video->url, "Video/Startup");
    framesFor(2.8f);
    EXPECT_EQ(scene(), "LauncherVideo");
    EXPECT_GT(video->framesShown(), 60);  // 24 fps for 2.8 s, shown at 30 fps
    framesFor(0.3f);
    EXPECT_EQ(scene(), "Main");
    EXPECT_EQ(engine().world.findFirst<SplashVideo>(), nullptr);
    EXPECT_FALSE(log().contains("[error] video"));
}

TEST_F(SplashVideoTest, AnyKeyClickTouchOrPadButtonCutsTheMovieShort) {
    const std::pair<const char*, std::function<void()>> presses[] = {
        {"key", [this] { engine().input.injectKeyDown(eng::Key::Space); }},
        {"click", [this] { engine().input.injectPointerDown(eng::kMousePointer, {640, 360}); }},
        {"touch", [this] { engine().input.injectPointerDown(0, {100, 600}); }},
        {"pad button", [this] { engine().input.injectPadButtonDown(eng::PadButton::A); }},
    };
    for (const auto& [what, press] : presses) {
        SCOPED_TRACE(what);
        engine().input.reset();
        log().clear();
        ASSERT_TRUE(engine().scenes.loadScene("LauncherVideo"));
        framesFor(0.5f);
        engine().input.injectPointerMove(eng::kMousePointer, {10, 10});  // moving is no press
        frame();
        ASSERT_EQ(scene(), "LauncherVideo");
        press();
        frame();
        EXPECT_EQ(scene(), "Main");
        EXPECT_TRUE(log().contains("start-up video skipped"));
    }
}

TEST_F(SplashVideoTest, HykbLauncherHoldsTheMainSceneBackUntilTheMovieEnds) {
    ASSERT_TRUE(engine().scenes.loadScene("LauncherHYKB"));
    frame();
    HYKBManager* hykb = HYKBManager::Instance(world());
    ASSERT_NE(hykb, nullptr);
    ASSERT_NE(hykb->gameScene, nullptr);
    EXPECT_FALSE(hykb->gameScene->allowSceneActivation);
    ASSERT_NE(hykb->videoPlayer.get(), nullptr);
    EXPECT_TRUE(hykb->videoPlayer->isPlaying());
    framesFor(1.0f);
    engine().input.injectKeyDown(eng::Key::Space);  // this launcher is not skipped
    engine().input.injectPointerDown(0, {100, 600});
    framesFor(1.8f);
    EXPECT_EQ(scene(), "LauncherHYKB");
    framesFor(0.3f);
    EXPECT_EQ(scene(), "Main");
    EXPECT_EQ(HYKBManager::Instance(world()), hykb);  // kept across the change
    EXPECT_TRUE(log().contains("-----------切场景: "));
}

TEST_F(SplashVideoTest, HykbLauncherSwitchedOffStillLetsTheMainSceneIn) {
    ASSERT_TRUE(engine().scenes.loadScene("LauncherHYKB"));
    framesFor(0.5f);
    HYKBManager::Instance(world())->StopMovie();  // what Init does
    frame();
    EXPECT_EQ(scene(), "Main");
}

// A launcher of the same make as the shipped one, over resources of the test's own: a stand-in
// main scene, and the movie given by `movie` (copied, cut, or none).
class BrokenMovieTest : public SplashVideoTest {
protected:
    void SetUp() override {
        SplashVideoTest::SetUp();
        startup_ = engine().resources.root() / "Video/Startup.mp4";
    }
    void makeResources(const std::function<void(const std::filesystem::path& movie)>& movie) {
        useTempResources();
        std::filesystem::create_directories(res() / "Scene");
        std::filesystem::create_directories(res() / "Video");
        writeResource("Scene/StandIn.json", R"({ "name": "StandIn", "children": [ { "name": "Marker" } ] })");
        writeResource("Scene/Launcher.json", R"({ "name": "Launcher", "children": [
            { "name": "Canvas", "components": [ { "type": "RectTransform" }, { "type": "Canvas" },
                { "type": "SplashVideo", "videoUrl": "Video/Startup", "mainScene": "StandIn" } ],
              "children": [ { "name": "Video", "components": [ { "type": "RectTransform" }, { "type": "VideoPlayer" } ] } ] } ] })");
        if (movie) {
            std::filesystem::copy_file(startup_, res() / "Video/Startup.mp4");
            movie(res() / "Video/Startup.mp4");
        }
    }
    std::filesystem::path startup_;
};

TEST_F(BrokenMovieTest, MissingTruncatedOrJunkMovieGoesOnToTheMainSceneWithOneErrorLine) {
    struct Case {
        const char* what;
        std::function<void(const std::filesystem::path&)> movie;  // null: no movie file at all
        const char* reason;
        float atMost;  // seconds until the main scene
    };
    const Case cases[] = {
        {"missing", nullptr, "no such file", 0.1f},
        {"junk", [](const std::filesystem::path& f) { std::ofstream(f, std::ios::trunc) << "GIF89a"; }, "not a movie", 0.1f},
        {"truncated", [](const std::filesystem::path& f) { std::filesystem::resize_file(f, std::filesystem::file_size(f) * 2 / 3); },
         "cut short", 2.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove_all(res());
        makeResources(c.movie);
        log().clear();
        ASSERT_TRUE(engine().scenes.loadScene("Launcher"));
        for (float t = 0; t < c.atMost && scene() != "StandIn"; t += 1.0f / 30) frame();
        EXPECT_EQ(scene(), "StandIn");
        EXPECT_NE(engine().world.findObject("Marker"), nullptr);
        EXPECT_EQ(errorLines(), 1);
        EXPECT_TRUE(log().contains("[error] video \"Video/Startup\": "));
        EXPECT_TRUE(log().contains(c.reason));
    }
}

}  // namespace
}  // namespace game::test
