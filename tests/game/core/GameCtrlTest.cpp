#include <set>
#include "engine/host/EngineContext.h"
#include <string>

#include "engine/host/Frame.h"
#include "engine/reflect/Reflect.h"
#include "game/core/GameCtrl.h"
#include "game/core/Level.h"
#include "game/platform/ads/SDKManagerV2.h"
#include "game/ui/localization/Localization.h"
#include "tests/game/core/GameFixture.h"
#include "tests/game/core/MainScene.h"

namespace game::test {

// A level part with a delayed call, to see that a level's pending work ends with the level.
class DelayedProbe : public eng::Component {
public:
    // Static, so it can be read after the level and its probe are gone; SetUp sets it back to 0.
    static inline int fired = 0;
    // The call belongs to this component and falls due 1 s after Start, not after the level was
    // loaded.
    void Start() override { Invoke("Fire", 1.0f, [] { ++fired; }); }
};

}  // namespace game::test

namespace game::test {
// Registers the type under the name the level JSON uses; there are no fields to describe.
TRICKDOOR_REFLECT_NAMED(DelayedProbe, "TestDelayedProbe") {}
}  // namespace game::test

namespace game::test {
namespace {

class GameCtrlTest : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        scene = MainScene::build(world());
        DelayedProbe::fired = 0;
    }
    // The first frame runs the controller's start hook: catalogue, progress, start panel.
    void start() { engine().frame.run(0.02f); }
    SDKManagerV2& ads() { return *SDKManagerV2::Instance(world()); }
    void writeEasyLevel() {
        useTempResources();
        writeResource("Level/Level_Easy.json", R"({
          "name": "Level_Easy",
          "components": [ { "type": "Level", "unitPos": "#Start", "defaultUnitSize": 0.5 } ],
          "children": [
            { "name": "Start", "position": [-7, -3] },
            { "name": "Timer", "components": [ { "type": "TestDelayedProbe" } ] } ] })");
    }
    std::vector<Level*> levels() const { return engine().world.findAll<Level>(true); }

    MainScene scene;
};

TEST_F(GameCtrlTest, CatalogueHasFiftyRowsInIdOrder) {
    start();
    const auto& rows = scene.gc->LevelDatas();
    ASSERT_EQ(rows.size(), 50u);
    std::set<std::string> names;
    for (size_t i = 0; i < rows.size(); ++i) {
        // Ids start at 1, so the row at index i has id i + 1.
        EXPECT_EQ(rows[i].id, int(i) + 1);
        names.insert(rows[i].prefabName);
    }
    // The set drops duplicates, so 50 names mean that no two rows share a prefab.
    EXPECT_EQ(names.size(), 50u);
    const std::pair<int, const char*> spots[] = {{1, "Level_Easy"},          {2, "Level_MoveReverse"}, {13, "Level_Delay10Seconds"},
                                                 {14, "Level_mirror"},       {16, "Level_DoorCloseing"}, {22, "Level_shock"},
                                                 {37, "Level_NextLevel"},    {46, "Level_WallMove2"},  {47, "Level_AlphaCharacter"},
                                                 {50, "Level_FreeLunch"}};
    for (auto [id, name] : spots) {
        auto row = scene.gc->GetLevelData(id);
        ASSERT_TRUE(row) << id;
        EXPECT_EQ(row->prefabName, name) << id;
    }
    // Ids on either side of 1 to 50 give no row.
    EXPECT_FALSE(scene.gc->GetLevelData(0));
    EXPECT_FALSE(scene.gc->GetLevelData(51));
}

TEST_F(GameCtrlTest, RowsTakeTheirTextsFromTheLanguageAtBuildTime) {
    Localization::Instance(world())->curLanguageDic = {{"Level_Easy_Tip", "go right"}, {"Level_Easy_Desc", "Easy"}};
    start();
    auto row = scene.gc->GetLevelData(1);
    EXPECT_EQ(row->tip, "go right");
    EXPECT_EQ(row->desc, "Easy");
    EXPECT_TRUE(log().contains("data.tip go right  data.desc Easy"));
    EXPECT_EQ(scene.gc->GetLevelData(2)->tip, "");
}

TEST_F(GameCtrlTest, StartShowsTheStartPanelAndTheDefaultsOfTheCharacter) {
    // Set before start(), whose hook takes the character's values as the defaults.
    scene.character->RunSpeed = 300;
    scene.character->JumpPower = 600;
    start();
    EXPECT_TRUE(scene.startPanel->IsShow());
    EXPECT_EQ(scene.gc->GameState(), EGameState::GamePrepare);
    EXPECT_TRUE(log().contains("游戏状态切换 <None> 切换成<GamePrepare>"));
    EXPECT_FLOAT_EQ(scene.gc->defaultMoveSpeed, 300);
    EXPECT_FLOAT_EQ(scene.gc->defaultJumpPower, 600);
    log().clear();
    // Changing to the state already held does nothing, not even a log line.
    scene.gc->ChangeGameState(EGameState::GamePrepare);
    EXPECT_TRUE(log().lines().empty());
}

TEST_F(GameCtrlTest, ProgressOnlyEverGoesUp) {
    start();
    EXPECT_EQ(scene.gc->CurMaxLevelId(), 0);
    EXPECT_TRUE(scene.gc->IsLevelOpen(1));
    EXPECT_FALSE(scene.gc->IsLevelOpen(2));

    scene.gc->curLevelId = 1;
    scene.gc->GameOver(true);
    EXPECT_EQ(engine().prefs.getInt("curMaxLevelId", -1), 1);

    scene.gc->UpdateMaxLevelId(5);
    EXPECT_EQ(engine().prefs.getInt("curMaxLevelId"), 5);
    EXPECT_TRUE(log().contains("最大通关关卡ID更新 5"));
    EXPECT_TRUE(scene.gc->IsLevelOpen(6));
    EXPECT_FALSE(scene.gc->IsLevelOpen(7));

    log().clear();
    scene.gc->UpdateMaxLevelId(3);
    EXPECT_TRUE(log().contains("max : 5 levelid:3"));
    EXPECT_TRUE(log().contains("不用更新 max level id "));
    EXPECT_EQ(scene.gc->CurMaxLevelId(), 5);
    EXPECT_EQ(engine().prefs.getInt("curMaxLevelId"), 5);

    scene.gc->curLevelId = 2;  // losing, or winning a lower level, leaves it alone
    scene.gc->GameOver(false);
    scene.gc->GameOver(true);
    EXPECT_EQ(engine().prefs.getInt("curMaxLevelId"), 5);

    scene.gc->InitMaxLevel();  // read back by the next start
    EXPECT_EQ(scene.gc->CurMaxLevelId(), 5);
}

// The calls come at 3 and 7; the next would be at 11, past the end of the loop. Wins and losses
// alternate, and both count.
TEST_F(GameCtrlTest, InterstitialAtTheThirdGameOverThenEveryFourth) {
    start();
    std::vector<int> shownAt;
    for (int i = 1; i <= 10; ++i) {
        const int before = ads().showInterAdCalls;
        scene.gc->GameOver(i % 2 == 0);
        if (ads().showInterAdCalls > before) shownAt.push_back(i);
    }
    EXPECT_EQ(shownAt, (std::vector<int>{3, 7}));
}

TEST_F(GameCtrlTest, GameOverShowsTheResultAndHidesPlayAndPause) {
    start();
    // Both panels are shown first, so that hiding them is a visible change.
    scene.playPanel->Show();
    scene.pausePanel->Show();
    scene.gc->ChangeGameState(EGameState::Play);
    scene.gc->GameOver(false);
    EXPECT_TRUE(scene.resultPanel->IsShow());
    EXPECT_FALSE(scene.playPanel->IsShow());
    EXPECT_FALSE(scene.pausePanel->IsShow());
    EXPECT_FALSE(scene.gc->GameResult());
    EXPECT_EQ(scene.gc->GameState(), EGameState::Play);  // the result event changes it, not GameOver
}

TEST_F(GameCtrlTest, ShowPlayPanelHidesThePanelPlayComesFrom) {
    start();
    struct Case {
        EPanelType from;
        BasePanelUI* hidden;
    };
    const Case cases[] = {{EPanelType::Pause, scene.pausePanel}, {EPanelType::Result, scene.resultPanel}, {EPanelType::Level, scene.levelPanel}};
    for (const Case& c : cases) {
        // Resets both panels, so the checks cannot pass on what the case before left behind.
        c.hidden->Show();
        scene.playPanel->Hide();
        scene.gc->ShowPlayPanel(c.from);
        EXPECT_FALSE(c.hidden->IsShow()) << int(c.from);
        EXPECT_TRUE(scene.playPanel->IsShow());
        EXPECT_EQ(scene.gc->GameState(), EGameState::Play);
    }
    scene.startPanel->Show();
    scene.gc->ShowPlayPanel(EPanelType::Start);
    EXPECT_TRUE(scene.startPanel->IsShow());  // the start panel hides itself
}

TEST_F(GameCtrlTest, LoadLevelPlacesTheCharacterAtTheLevelStart) {
    writeEasyLevel();
    start();
    // The character starts hidden and the tip flag set, so the checks below prove that loading
    // changed both.
    scene.character->gameObject().SetActive(false);
    scene.tipPanel->isGetTip = true;
    bool called = false;
    scene.gc->LoadLevel(1, [&] { called = true; });
    Level* level = scene.gc->curLevel.get();
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(level->gameObject().name(), "Level_Easy");
    EXPECT_EQ(level->levelData->id, 1);
    EXPECT_EQ(level->gameObject().transform().position(), glm::vec3(0));
    EXPECT_EQ(scene.character->transform().position(), glm::vec3(-7, -3, 0));
    EXPECT_EQ(scene.character->transform().localScale(), glm::vec3(0.5f));
    EXPECT_TRUE(scene.character->gameObject().activeSelf());
    // No frame has run since LoadLevel, so the level is built and the callback called before it
    // returns.
    EXPECT_TRUE(called);
    EXPECT_FALSE(scene.tipPanel->isGetTip);
    // Loading a level also requests one interstitial and one reward video.
    EXPECT_EQ(ads().loadInterAdCalls, 1);
    EXPECT_EQ(ads().loadRewardVideoCalls, 1);
    EXPECT_TRUE(log().contains("show cur character "));
}

TEST_F(GameCtrlTest, ReplayBuildsAFreshLevelAndTheOldOnesDelayedCallsEndWithIt) {
    writeEasyLevel();
    start();
    scene.gc->LoadLevel(1);
    engine().frame.run(0.02f);  // the level's start hooks schedule their calls
    Level* first = scene.gc->curLevel.get();
    bool controllerCallRan = false;
    scene.gc->Invoke("Later", 1.0f, [&] { controllerCallRan = true; });
    runFor(0.5f);
    scene.character->transform().setPosition({3, 3, 0});

    scene.gc->ReplayCurLevel(EPanelType::Result);
    Level* second = scene.gc->curLevel.get();
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second, first);
    EXPECT_EQ(scene.character->transform().position(), glm::vec3(-7, -3, 0));
    EXPECT_EQ(scene.gc->GameState(), EGameState::Play);
    EXPECT_TRUE(scene.playPanel->IsShow());
    EXPECT_EQ(ads().loadInterAdCalls, 2);

    runFor(0.7f);  // the old level's call was due at 1.02 s
    EXPECT_EQ(DelayedProbe::fired, 0);
    EXPECT_FALSE(controllerCallRan);
    EXPECT_EQ(levels().size(), 1u);
    runFor(0.5f);  // the new one's is due 1 s after its start
    EXPECT_EQ(DelayedProbe::fired, 1);
}

TEST_F(GameCtrlTest, ReleaseDetachesTheCharacterSoItSurvivesTheLevel) {
    writeEasyLevel();
    start();
    scene.gc->LoadLevel(1);
    Level* level = scene.gc->curLevel.get();
    scene.character->transform().setParent(&level->transform());
    scene.gc->ReleaseCurLevel();
    engine().frame.run(0.02f);
    EXPECT_FALSE(scene.gc->curLevel);
    EXPECT_TRUE(levels().empty());
    ASSERT_FALSE(scene.character->isDestroyed());
    EXPECT_EQ(scene.character->transform().parent(), nullptr);
    EXPECT_FALSE(scene.character->gameObject().activeSelf());
    EXPECT_TRUE(log().contains("release cur level "));
}

TEST_F(GameCtrlTest, ReleaseWithoutALevelOnlyHidesAndDetachesTheCharacter) {
    start();
    eng::GameObject* holder = world().createObject("Holder");
    scene.character->transform().setParent(&holder->transform());
    scene.gc->ReleaseCurLevel();
    EXPECT_EQ(scene.character->transform().parent(), nullptr);
    EXPECT_FALSE(scene.character->gameObject().activeSelf());
}

TEST_F(GameCtrlTest, PlaceholderRowIsRefusedWithoutSideEffects) {
    writeEasyLevel();
    start();
    scene.gc->LoadLevel(1);
    Level* loaded = scene.gc->curLevel.get();
    // An extra row behind the fifty. Its prefab name marks it as a placeholder, and the refusal
    // comes before the current level is released, the callback called or an ad requested.
    scene.gc->levelDatas.push_back(LevelData{51, "", "", "Level_Template"});
    bool called = false;
    scene.gc->LoadLevel(51, [&] { called = true; });
    EXPECT_TRUE(log().contains("开发中，敬请期待。。"));
    EXPECT_FALSE(called);
    EXPECT_EQ(scene.gc->curLevel.get(), loaded);
    // The one request comes from loading level 1.
    EXPECT_EQ(ads().loadInterAdCalls, 1);
}

TEST_F(GameCtrlTest, BrokenLevelFilesGiveAnErrorLineAndTheGameGoesOn) {
    writeEasyLevel();
    writeResource("Level/Level_MoveReverse.json", R"({ "name": "NoRoot", "children": [ )");
    writeResource("Level/Level_OpenOnStart.json", R"({ "name": "NoLevel" })");
    start();
    for (int id : {2, 3, 4}) {  // 4 has no file at all
        log().clear();
        scene.gc->LoadLevel(id);
        EXPECT_FALSE(scene.gc->curLevel) << id;
        EXPECT_TRUE(log().contains("GameCtrl:")) << id;
    }
    engine().frame.run(0.02f);
    EXPECT_EQ(engine().world.findObject("NoLevel"), nullptr);
    scene.gc->LoadLevel(1);
    EXPECT_TRUE(scene.gc->curLevel);
}

}  // namespace
}  // namespace game::test
