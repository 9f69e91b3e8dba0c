// The panels walked as a player walks them, tapping the real buttons: title screen, play, result,
// next level, pause, sound, home, level select.
#include "engine/io/Preferences.h"
#include "engine/host/EngineContext.h"
#include "engine/scene/World.h"
#include "engine/ui/UIImage.h"
#include "game/core/EventManager.h"
#include "game/core/UConst.h"
#include "game/services/SoundManager.h"
#include "game/ui/panels/LevelPanelItem.h"
#include "tests/game/ui/panels/PanelsFixture.h"

namespace game::test {
namespace {

using NBEvent::EventHandler;

class PanelFlowTest : public PanelsFixture {
protected:
    // Counts the pushes of one bus event.
    int* countPushes(const std::string& type) {
        static int count;
        count = 0;
        subscriptions.push_back(EventManager::Instance(world())->Register(type, EventHandler([](const std::any&, const NBEvent::Event&) { ++count; })));
        return &count;
    }
    std::vector<NBEvent::Subscription> subscriptions;
    // The level on stage (level roots are named after their resource).
    eng::GameObject* levelObject() {
        for (const char* name : {"Level_Easy", "Level_MoveReverse", "Level_OpenOnStart"})
            if (eng::GameObject* o = engine().world.findObject(name)) return o;
        return nullptr;
    }
    std::string levelName() {
        const eng::GameObject* o = levelObject();
        return o ? o->name() : "";
    }
};

TEST_F(PanelFlowTest, PlayOnAFreshInstallLoadsLevelOneAndShowsThePlayPanel) {
    build();
    ASSERT_TRUE(startPanel->IsShow());
    tap(startPanel->playBtn);
    EXPECT_EQ(gc->CurLevelId(), 1);
    EXPECT_EQ(levelName(), "Level_Easy");
    EXPECT_TRUE(playPanel->IsShow());
    EXPECT_FALSE(startPanel->IsShow());
    EXPECT_FALSE(startPanel->uiTileMap->activeSelf()) << "the title backdrop goes with the start panel";
    EXPECT_EQ(gc->GameState(), EGameState::Play);
    EXPECT_EQ(playPanel->levelText->text, Localization::Instance(world())->GetFormatString("UI_Level", {std::string("1")}));
}

TEST_F(PanelFlowTest, WinShowsSuccessAndNextLoadsTheFollowingLevel) {
    build();
    tap(startPanel->playBtn);
    gc->GameOver(true);
    frame();
    ASSERT_TRUE(resultPanel->IsShow());
    EXPECT_FALSE(playPanel->IsShow());
    EXPECT_EQ(resultPanel->resultText->text, "SUCCESS");
    ASSERT_TRUE(resultPanel->nextBtn->gameObject().activeSelf());

    tap(resultPanel->nextBtn);
    EXPECT_TRUE(log().contains("on next btn press"));
    EXPECT_EQ(gc->CurLevelId(), 2);
    EXPECT_EQ(levelName(), "Level_MoveReverse");
    EXPECT_FALSE(resultPanel->IsShow());
    EXPECT_TRUE(playPanel->IsShow());
    EXPECT_EQ(engine().prefs.getInt(UConst::KEY_MAX_LEVEL, 0), 1);
}

// The second third of the catalogue in one session: from level 20, every win's Next opens the
// following level, each one a real level file with its title, up to level 35.
TEST_F(PanelFlowTest, NextFromLevelTwentyWalksThroughLevelsTwentyOneToThirtyFive) {
    const char* names[] = {"Level_ClickLock", "Level_shock",    "Level_Fly",       "Level_Jump",       "Level_MoveKey",
                           "Level_TwoJump",   "Level_FindWay",  "Level_LoseGravity", "Level_Mute",     "Level_KnockDoor",
                           "Level_ClickJump", "Level_MoveDoor", "Level_ThreeDoor", "Level_Light",      "Level_TwoWallMove"};
    build(19);
    tap(startPanel->playBtn);
    ASSERT_EQ(gc->CurLevelId(), 20);
    for (int i = 0; i < 15; ++i) {
        gc->GameOver(true);
        frame();
        ASSERT_TRUE(resultPanel->IsShow()) << "after level " << 20 + i;
        ASSERT_TRUE(resultPanel->nextBtn->gameObject().activeSelf());
        tap(resultPanel->nextBtn);
        frame();
        EXPECT_EQ(gc->CurLevelId(), 21 + i);
        eng::GameObject* level = engine().world.findObject(names[i]);
        ASSERT_NE(level, nullptr) << names[i] << " did not load";
        EXPECT_FALSE(resultPanel->IsShow());
        EXPECT_TRUE(playPanel->IsShow());
        EXPECT_FALSE(log().contains("file not found")) << names[i];
    }
}

TEST_F(PanelFlowTest, ResultTextAndNextButtonFollowTheOutcome) {
    struct Case {
        int levelId;
        bool won;
        const char* text;
        bool next;
    };
    // Next needs both a win and a level to follow: a loss hides it on level 1, and even a win
    // hides it on 50, the last.
    const Case cases[] = {{1, true, "SUCCESS", true}, {1, false, "FAILD", false}, {50, true, "SUCCESS", false}, {50, false, "FAILD", false}};
    build();
    for (const Case& c : cases) {
        // Only the id is set and no level gets loaded. No frame runs before the checks either, so
        // GameOver() itself has to fill in the text and the button.
        gc->curLevelId = c.levelId;
        gc->GameOver(c.won);
        EXPECT_EQ(resultPanel->resultText->text, c.text) << c.levelId << " " << c.won;
        EXPECT_EQ(resultPanel->nextBtn->gameObject().activeSelf(), c.next) << c.levelId << " " << c.won;
        resultPanel->Hide();
    }
    EXPECT_TRUE(log().contains("已经最后一关，隐藏next按钮"));
}

TEST_F(PanelFlowTest, PauseSoundOffHomeThenLevelSelectOpensOnTheRightPage) {
    build();
    int* toggles = countPushes(UConst::Event_Sound_Toggle);
    tap(startPanel->playBtn);
    gc->GameOver(true);  // level 1 won
    frame();
    tap(resultPanel->nextBtn);
    ASSERT_EQ(gc->CurLevelId(), 2);

    tap(playPanel->pauseBtn);
    ASSERT_TRUE(pausePanel->IsShow());
    EXPECT_EQ(engine().time.timeScale(), 0.0f);
    runFor(0.6f);  // the box is in

    tap(pausePanel->soundBtn);
    EXPECT_FALSE(SoundManager::Instance(world())->SoundOpen());
    EXPECT_FALSE(SoundManager::Instance(world())->MusicOpen());
    EXPECT_EQ(engine().prefs.getInt(SoundManager::kSoundKey, 0), SoundManager::SOUND_MUTE);
    EXPECT_EQ(engine().prefs.getInt(SoundManager::kMusicKey, 0), SoundManager::SOUND_MUTE);
    EXPECT_EQ(*toggles, 1);
    EXPECT_TRUE(pausePanel->soundOffImage->enabled());
    EXPECT_FALSE(pausePanel->soundOnImage->enabled());

    tap(pausePanel->homeBtn);
    EXPECT_EQ(levelObject(), nullptr) << "home releases the level";
    EXPECT_TRUE(startPanel->IsShow());
    EXPECT_FALSE(playPanel->IsShow());
    runFor(0.6f);
    EXPECT_FALSE(pausePanel->IsShow());
    EXPECT_EQ(engine().time.timeScale(), 1.0f);

    tap(startPanel->levelBtn);
    ASSERT_TRUE(levelPanel->IsShow());
    EXPECT_FALSE(startPanel->IsShow());
    EXPECT_EQ(levelPanel->pageIndex, 0);
    EXPECT_EQ(levelPanel->levelIdText->text, "1-10");
    LevelPanelItem* three = levelPanel->levelItemList1[2].get();
    ASSERT_NE(three, nullptr);
    EXPECT_EQ(three->levelId, 3);
    EXPECT_FALSE(three->isLevelOpen);
    EXPECT_TRUE(three->lockImage->gameObject().activeSelf());
    EXPECT_FALSE(three->levelText->gameObject().activeSelf());
    EXPECT_TRUE(levelPanel->levelItemList1[1]->isLevelOpen);

    // A locked level only sounds and logs.
    tap(three->levelBtn);
    EXPECT_TRUE(log().contains("level btn press : 3"));
    EXPECT_EQ(levelObject(), nullptr);
    // An open one starts.
    tap(levelPanel->levelItemList1[1]->levelBtn);
    EXPECT_EQ(levelName(), "Level_MoveReverse");
    EXPECT_FALSE(levelPanel->IsShow());
    EXPECT_TRUE(playPanel->IsShow());
    EXPECT_EQ(*toggles, 1);
}

TEST_F(PanelFlowTest, PauseGivesTheTimeScaleBackOnlyAfterItsSlide) {
    build();
    tap(startPanel->playBtn);
    engine().time.setTimeScale(0.5f);  // a level that runs slowed down
    tap(playPanel->pauseBtn);
    EXPECT_EQ(engine().time.timeScale(), 0.0f);
    pausePanel->Show();  // a second opening must not save the stopped clock
    runFor(0.6f);
    const glm::vec2 shown = pausePanel->rootRectTsf->anchoredPosition;
    EXPECT_NEAR(shown.y, pausePanel->showPos.y, 0.01f) << "the box slid in on real time while game time stood still";

    bool boxStillInAtPush = false;
    int closes = 0;
    const NBEvent::Subscription closing = EventManager::Instance(world())->Register(UConst::Event_Pause_Close, EventHandler([&](const std::any&, const NBEvent::Event&) {
        ++closes;
        boxStillInAtPush = pausePanel->IsShow() && pausePanel->rootRectTsf->anchoredPosition == shown;
    }));
    tap(pausePanel->continueBtn);
    EXPECT_EQ(closes, 1);
    EXPECT_TRUE(boxStillInAtPush) << "EventPauseClose goes out before the box starts to slide";
    runFor(0.3f);
    EXPECT_TRUE(pausePanel->IsShow());
    EXPECT_EQ(engine().time.timeScale(), 0.0f) << "time stands until the box is gone";
    runFor(0.3f);
    EXPECT_FALSE(pausePanel->IsShow());
    EXPECT_EQ(engine().time.timeScale(), 0.5f);
    EXPECT_NEAR(pausePanel->rootRectTsf->anchoredPosition.y, pausePanel->hidePos.y, 0.01f);
}

TEST_F(PanelFlowTest, EscOpensAndClosesThePauseBoxDuringPlay) {
    build();
    tap(startPanel->playBtn);
    pressKey(eng::Key::Escape);
    EXPECT_TRUE(pausePanel->IsShow());
    EXPECT_EQ(engine().time.timeScale(), 0.0f);
    runFor(0.6f);
    pressKey(eng::Key::Escape);
    runFor(0.6f);
    EXPECT_FALSE(pausePanel->IsShow());
    EXPECT_EQ(engine().time.timeScale(), 1.0f);
    EXPECT_TRUE(playPanel->IsShow());
}

TEST_F(PanelFlowTest, GameOverWhilePausedHidesTheBoxAndGivesTimeBack) {
    build();
    tap(startPanel->playBtn);
    tap(playPanel->pauseBtn);
    gc->GameOver(false);
    EXPECT_FALSE(pausePanel->IsShow());
    EXPECT_EQ(engine().time.timeScale(), 1.0f);
    EXPECT_EQ(resultPanel->resultText->text, "FAILD");
}

TEST_F(PanelFlowTest, ReplayFromThePauseBoxReloadsTheLevelAndClosesTheBox) {
    build();
    tap(startPanel->playBtn);
    const eng::GameObject* first = levelObject();
    tap(playPanel->pauseBtn);
    runFor(0.6f);
    tap(pausePanel->replayBtn);
    EXPECT_NE(levelObject(), first);
    EXPECT_EQ(levelName(), "Level_Easy");
    runFor(0.6f);
    EXPECT_FALSE(pausePanel->IsShow());
    EXPECT_TRUE(playPanel->IsShow());
    EXPECT_EQ(engine().time.timeScale(), 1.0f);
    EXPECT_TRUE(log().contains("on replay btn press"));
}

}  // namespace
}  // namespace game::test
