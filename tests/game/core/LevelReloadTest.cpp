#include <gtest/gtest.h>
#include "engine/host/EngineContext.h"

#include "engine/host/Frame.h"
#include "game/core/GameCtrl.h"
#include "game/core/Level.h"
#include "game/core/LevelReload.h"
#include "tests/game/core/GameFixture.h"
#include "tests/game/core/MainScene.h"

namespace game::test {
namespace {

class LevelReloadTest : public GameFixture {};

// partName goes into the JSON unescaped, so it must hold no quotes or backslashes.
std::string easyLevel(const char* partName) {
    return std::string(R"({ "name": "Level_Easy", "components": [ { "type": "Level", "unitPos": "#Start" } ],
        "children": [ { "name": "Start", "position": [-7, -3] }, { "name": ")") +
           partName + R"(" } ] })";
}

TEST_F(LevelReloadTest, ReloadReadsTheEditedFileAndRebuildsTheLevelInPlace) {
    MainScene scene = MainScene::build(world());
    useTempResources();
    writeResource("Level/Level_Easy.json", easyLevel("OldPart"));
    engine().frame.run(0.02f);
    scene.gc->LoadLevel(1);
    engine().frame.run(0.02f);
    ASSERT_NE(scene.gc->curLevel->transform().find("OldPart"), nullptr);

    // The designer saves the file while the game runs.
    writeResource("Level/Level_Easy.json", easyLevel("NewPart"));
    ASSERT_TRUE(reloadCurrentLevel(engine()));
    engine().frame.run(0.02f);
    Level* level = scene.gc->curLevel.get();
    ASSERT_NE(level, nullptr);
    EXPECT_NE(level->transform().find("NewPart"), nullptr);
    EXPECT_EQ(level->transform().find("OldPart"), nullptr);
    EXPECT_EQ(engine().world.findAll<Level>(true).size(), 1u);
    EXPECT_EQ(scene.gc->GameState(), EGameState::Play);
}

TEST_F(LevelReloadTest, WithoutALevelNothingHappensButAnErrorLine) {
    MainScene scene = MainScene::build(world());
    engine().frame.run(0.02f);
    EXPECT_FALSE(reloadCurrentLevel(engine()));
    EXPECT_TRUE(log().contains("F5: no level is loaded"));
}

}  // namespace
}  // namespace game::test
