#include <gtest/gtest.h>
#include "engine/host/EngineContext.h"

#include <fstream>

#include "engine/audio/AudioSystem.h"
#include "engine/host/HeadlessDriver.h"
#include "engine/host/Platform.h"
#include "engine/host/SceneManager.h"
#include "engine/io/Log.h"
#include "engine/io/Resources.h"
#include "engine/render/Renderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Loader.h"
#include "engine/scene/World.h"
#include "engine/time/Clock.h"
#include "tests/engine/io/TempFolder.h"
#include "tests/engine/support/EngineFixture.h"

namespace eng {
namespace {

class HeadlessDriverTest : public test::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        engine().platform.reset();
        engine().scenes.reset();
    }
    void TearDown() override {
        EngineFixture::TearDown();
        engine().platform.reset();
        engine().scenes.reset();
        engine().audio.close();
    }
};

TEST_F(HeadlessDriverTest, RunsTheFramesAskedForOnAFixedFrameTime) {
    struct Case { std::vector<std::string> args; int frames; double seconds; };
    for (const Case& c : {Case{{"--frames", "90"}, 90, 1.5}, Case{{"--frames", "45", "--fps", "30"}, 45, 1.5}}) {
        resetEngine();
        HeadlessDriver driver(engine(), CommandLine::parse(c.args));
        std::vector<uint64_t> seen;
        driver.setFrameHook([&](uint64_t frame) { seen.push_back(frame); });
        EXPECT_EQ(driver.run(), 0);
        EXPECT_EQ(driver.framesRun(), uint64_t(c.frames));
        EXPECT_EQ(engine().time.frameCount(), uint64_t(c.frames));
        EXPECT_NEAR(engine().time.realtimeSinceStartup(), c.seconds, 1e-4);
        ASSERT_EQ(seen.size(), size_t(c.frames));
        EXPECT_EQ(seen.front(), 0u);
        EXPECT_EQ(seen.back(), uint64_t(c.frames - 1));
    }
}

TEST_F(HeadlessDriverTest, HeadlessMeansNullDevicesAndOnline) {
    HeadlessDriver driver(engine(), CommandLine::parse({"--size", "640x360"}));
    EXPECT_TRUE(engine().platform.headless());
    EXPECT_TRUE(engine().platform.networkReachable());
    EXPECT_EQ(engine().audio.device(), AudioSystem::Device::Null);
    EXPECT_TRUE(engine().renderer().isNull());
    EXPECT_EQ(engine().renderer().outputSize(), glm::ivec2(640, 360));
    EXPECT_EQ(engine().platform.screenSize(), glm::ivec2(640, 360));

    HeadlessDriver offline(engine(), CommandLine::parse({"--offline"}));
    EXPECT_FALSE(engine().platform.networkReachable());
}

TEST_F(HeadlessDriverTest, StopsWhenTheGameQuits) {
    struct Quitter : Component {
        void Update() override {
            if (engine().time.frameCount() == 7) engine().platform.quit();
        }
    };
    GameObject::Create(world(), "Root")->AddComponent<Quitter>();
    HeadlessDriver driver(engine());
    EXPECT_EQ(driver.run(), 0);  // no frame limit: only the quit ends it
    EXPECT_EQ(driver.framesRun(), 7u);
}

TEST_F(HeadlessDriverTest, StopFromTheFrameHookEndsAfterThatFrameWithItsCode) {
    HeadlessDriver driver(engine(), CommandLine::parse({"--frames", "100"}));
    driver.setFrameHook([&](uint64_t frame) {
        if (frame == 4) driver.stop(3);
    });
    EXPECT_EQ(driver.run(), 3);
    EXPECT_EQ(driver.framesRun(), 5u);
}

class SceneManagerTest : public HeadlessDriverTest {
protected:
    void SetUp() override {
        HeadlessDriverTest::SetUp();
        std::filesystem::create_directories(folder_ / "Scene");
        write("Scene/Menu.json", R"({ "name": "MenuRoot", "children": [ { "name": "StartPanel" } ] })");
        write("Scene/Main.json", R"({ "name": "MainRoot" })");
        engine().resources.setRoot(folder_.path());
        engine().loader.clearCache();
    }
    void write(const std::string& path, const std::string& text) { std::ofstream(folder_ / path) << text; }
    test::TempFolder folder_;
};

TEST_F(SceneManagerTest, LoadingReplacesAllButPersistentObjects) {
    GameObject* keeper = GameObject::Create(world(), "SoundManager");
    world().markPersistent(keeper);
    GameObject::Create(world(), "LevelThing");
    ASSERT_TRUE(engine().scenes.loadScene("Menu"));
    EXPECT_NE(world().findObject("SoundManager"), nullptr);
    EXPECT_EQ(world().findObject("LevelThing"), nullptr);
    EXPECT_NE(world().findObject("StartPanel"), nullptr);
    EXPECT_EQ(engine().scenes.activeSceneName(), "Menu");

    ASSERT_TRUE(engine().scenes.loadScene("Main"));
    EXPECT_EQ(world().findObject("MenuRoot"), nullptr);
    EXPECT_NE(world().findObject("MainRoot"), nullptr);
    EXPECT_NE(world().findObject("SoundManager"), nullptr);
}

TEST_F(SceneManagerTest, APersistentObjectInsideASceneOutlivesTheSceneItCameIn) {
    ASSERT_TRUE(engine().scenes.loadScene("Menu"));
    GameObject* panel = world().findObject("StartPanel");
    ASSERT_NE(panel, nullptr);
    ASSERT_NE(panel->parent(), nullptr);  // under the scene's root
    panel->transform().setLocalPosition({3, 4, 0});
    world().markPersistent(panel);
    ASSERT_TRUE(engine().scenes.loadScene("Main"));
    EXPECT_EQ(world().findObject("MenuRoot"), nullptr);
    ASSERT_EQ(world().findObject("StartPanel"), panel);
    EXPECT_EQ(panel->parent(), nullptr);
    EXPECT_EQ(panel->transform().position(), glm::vec3(3, 4, 0));  // the root stood at the origin
}

TEST_F(SceneManagerTest, MissingSceneKeepsTheCurrentOne) {
    ASSERT_TRUE(engine().scenes.loadScene("Menu"));
    LogCapture log(engine().log);
    EXPECT_FALSE(engine().scenes.loadScene("Nowhere"));
    EXPECT_TRUE(log.contains("scene not found: Nowhere"));
    EXPECT_NE(world().findObject("StartPanel"), nullptr);
    EXPECT_TRUE(engine().scenes.loadSceneAsync("../Scene/Menu")->isDone);
}

TEST_F(SceneManagerTest, ChangeAskedForDuringAFrameWaitsForItsEnd) {
    // The component that asks is itself torn down by the change; its frame must finish first.
    struct Changer : Component {
        int updatesAfterAsking = 0;
        bool asked = false;
        void Update() override {
            if (asked) return;
            asked = engine().scenes.loadScene("Main");
        }
        void LateUpdate() override {
            if (asked) ++updatesAfterAsking;
        }
    };
    ASSERT_TRUE(engine().scenes.loadScene("Menu"));
    world().findObject("StartPanel")->AddComponent<Changer>();
    HeadlessDriver driver(engine(), CommandLine::parse({"--frames", "3"}));
    int framesWithMenu = 0;
    driver.setFrameHook([&](uint64_t) { framesWithMenu += world().findObject("StartPanel") != nullptr; });
    driver.run();
    EXPECT_EQ(framesWithMenu, 1);
    EXPECT_NE(world().findObject("MainRoot"), nullptr);
    EXPECT_EQ(world().findObject("MenuRoot"), nullptr);
}

TEST_F(SceneManagerTest, HeldBackgroundLoadWaitsForActivation) {
    HeadlessDriver driver(engine(), CommandLine::parse({"--frames", "2"}));
    std::shared_ptr<SceneLoadOperation> op;
    bool completed = false;
    driver.setFrameHook([&](uint64_t frame) {
        if (frame == 0) {
            engine().scenes.setFrameRunning(true);  // as if asked by a hook
            op = engine().scenes.loadSceneAsync("Main", false);
            op->completed = [&] { completed = true; };
            engine().scenes.setFrameRunning(false);
        }
    });
    driver.run();
    ASSERT_TRUE(op);
    EXPECT_FALSE(op->isDone);
    EXPECT_FLOAT_EQ(op->progress, 0.9f);
    EXPECT_EQ(world().findObject("MainRoot"), nullptr);
    op->allowSceneActivation = true;
    driver.run(1);
    EXPECT_TRUE(op->isDone);
    EXPECT_TRUE(completed);
    EXPECT_NE(world().findObject("MainRoot"), nullptr);
}

}  // namespace
}  // namespace eng
