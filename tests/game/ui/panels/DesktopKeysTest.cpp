// Playing the panels with the keyboard and a game controller: a result stops the level, a loss
// retries at once, a window that loses the focus pauses, the menus answer Enter and back.
#include "engine/input/Input.h"
#include "engine/host/EngineContext.h"
#include "game/ui/framework/UIManager.h"
#include "tests/game/ui/panels/PanelsFixture.h"

namespace game::test {
namespace {

class DesktopKeysTest : public PanelsFixture {
protected:
    void buildWithRoot() {
        build();
        // The UI root answers Enter and back for the top-most panel.
        UIManager* ui = world().createObject("UIManager")->AddComponent<UIManager>();
        ui->rootCanvas = canvas;
        frame();
    }
    void hold(eng::Key k) { engine().input.injectKeyDown(k); }
    void let(eng::Key k) { engine().input.injectKeyUp(k); }
    eng::GameObject* level() { return engine().world.findObject("Level_Easy"); }
};

TEST_F(DesktopKeysTest, AfterAResultTheCharacterTakesNoInputAndTheLevelStandsStill) {
    build();
    tap(startPanel->playBtn);
    runFor(0.5f);  // landed
    hold(eng::Key::Right);
    runFor(0.3f);
    const float running = character->transform().position().x;
    ASSERT_GT(running, -6.0f + 0.3f) << "the held key runs the character";
    gc->GameOver(false);
    frame();
    const glm::vec3 stopped = character->transform().position();
    runFor(1.0f);  // the key is still held
    EXPECT_NEAR(character->transform().position().x, stopped.x, 1e-4f);
    EXPECT_NEAR(character->transform().position().y, stopped.y, 1e-4f);
    EXPECT_FLOAT_EQ(playPanel->unitCtrl->axis.x, 0.0f);
    EXPECT_FALSE(playPanel->unitCtrl->rightButton->isPress) << "the key let go of its button";
    let(eng::Key::Right);
}

// R, Enter or the pad's A on a lost level's result: the level is back the next frame, and every
// loss still counts for the interstitial cadence.
TEST_F(DesktopKeysTest, ALossRetriesAtOnceWithRAndEnterAndThePadsA) {
    struct Case {
        const char* name;
        std::function<void()> press;
    };
    const Case cases[] = {
        {"R", [this] { engine().input.injectKeyDown(eng::Key::R); engine().input.injectKeyUp(eng::Key::R); }},
        {"Enter", [this] { engine().input.injectKeyDown(eng::Key::Return); engine().input.injectKeyUp(eng::Key::Return); }},
        {"pad A", [this] { engine().input.injectPadButtonDown(eng::PadButton::A); engine().input.injectPadButtonUp(eng::PadButton::A); }},
    };
    buildWithRoot();
    tap(startPanel->playBtn);
    gc->adCD = 10;
    gc->curCD = 9;
    int losses = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        runFor(0.2f);
        const eng::GameObject* before = level();
        gc->GameOver(false);
        ++losses;
        frame();
        ASSERT_TRUE(resultPanel->IsShow());
        c.press();
        frame();
        EXPECT_FALSE(resultPanel->IsShow());
        EXPECT_TRUE(playPanel->IsShow());
        EXPECT_NE(level(), before) << "a fresh copy of the level";
        EXPECT_EQ(gc->CurLevelId(), 1);
        EXPECT_EQ(engine().time.timeScale(), 1.0f);
        EXPECT_EQ(gc->curCD, 9 - losses);
    }
}

TEST_F(DesktopKeysTest, AWinTakesNoRetryKeyAndEnterGoesOn) {
    buildWithRoot();
    tap(startPanel->playBtn);
    gc->GameOver(true);
    frame();
    pressKey(eng::Key::R);
    EXPECT_TRUE(resultPanel->IsShow()) << "R retries losses only";
    pressKey(eng::Key::Return);
    EXPECT_EQ(gc->CurLevelId(), 2);
    EXPECT_TRUE(playPanel->IsShow());
}

TEST_F(DesktopKeysTest, LosingTheFocusPausesTheLevel) {
    build();
    tap(startPanel->playBtn);
    engine().input.injectFocusLost();
    frame();
    EXPECT_TRUE(pausePanel->IsShow());
    EXPECT_EQ(engine().time.timeScale(), 0.0f);
    engine().input.injectFocusLost();  // a second loss leaves the open box alone
    frame();
    EXPECT_TRUE(pausePanel->IsShow());
    EXPECT_FALSE(pausePanel->IsClosing());
}

// Enter plays from the title; P, Esc and Start open the pause box and close it again; B closes it.
TEST_F(DesktopKeysTest, MenusAnswerEnterPauseAndBack) {
    buildWithRoot();
    pressKey(eng::Key::Return);
    ASSERT_TRUE(playPanel->IsShow()) << "Enter pressed the start panel's play button";
    EXPECT_EQ(gc->CurLevelId(), 1);
    struct Toggle {
        const char* name;
        std::function<void(bool)> set;
    };
    const Toggle toggles[] = {
        {"P", [this](bool d) { d ? engine().input.injectKeyDown(eng::Key::P) : engine().input.injectKeyUp(eng::Key::P); }},
        {"Esc", [this](bool d) { d ? engine().input.injectKeyDown(eng::Key::Escape) : engine().input.injectKeyUp(eng::Key::Escape); }},
        {"Start", [this](bool d) { d ? engine().input.injectPadButtonDown(eng::PadButton::Start) : engine().input.injectPadButtonUp(eng::PadButton::Start); }},
    };
    for (const Toggle& t : toggles) {
        SCOPED_TRACE(t.name);
        t.set(true);
        frame();
        t.set(false);
        frame();
        EXPECT_TRUE(pausePanel->IsShow());
        runFor(0.6f);
        t.set(true);
        frame();
        t.set(false);
        runFor(0.7f);
        EXPECT_FALSE(pausePanel->IsShow());
        EXPECT_EQ(engine().time.timeScale(), 1.0f);
    }
    pressKey(eng::Key::P);
    runFor(0.6f);
    engine().input.injectPadButtonDown(eng::PadButton::B);
    frame();
    engine().input.injectPadButtonUp(eng::PadButton::B);
    runFor(0.7f);
    EXPECT_FALSE(pausePanel->IsShow()) << "B is back";
}

}  // namespace
}  // namespace game::test
