#include <gtest/gtest.h>

#include "game/core/GameCtrl.h"
#include "tests/game/scripting/events/ScriptFixture.h"

namespace game::test {
namespace {

class PrefabTest : public ScriptFixture {};

// A body on the "Player" layer stepping into the shared prefabs' triggers.
TEST_F(PrefabTest, DoorwayWinsOnceSwitchedOnAndSpikesLoseWithTheirSound) {
    struct Case {
        const char* prefab;
        const char* armPath;  // switched on first when not empty
        bool won;
        const char* sound;
    };
    const Case cases[] = {
        {"Prefab/Door", "", false, nullptr},  // a door that was never opened does not let you out
        {"Prefab/Door", "Doorway", true, "Win"},
        {"Prefab/Spike", "", false, "Spike"},
    };
    for (const Case& c : cases) {
        auto* root = load(R"({ "name": "Level", "children": [ { "prefab": ")" + std::string(c.prefab) +
                          R"(", "name": "Thing" } ] })");
        if (*c.armPath) object(root, std::string("Thing/") + c.armPath)->SetActive(true);
        GameCtrl* ctrl = GameCtrl::Instance(world());
        ctrl->ChangeGameState(EGameState::Play);
        load(R"({ "name": "Hero", "layer": "Player", "position": [0, -0.1], "components": [
            { "type": "Rigidbody2D", "gravityScale": 0 }, { "type": "BoxCollider2D", "size": [0.4, 0.4] } ] })");
        advance(0.2);
        const bool ended = ctrl->GameState() == EGameState::GameResult;
        EXPECT_EQ(ended, c.sound != nullptr) << c.prefab << " " << c.armPath;
        if (ended) EXPECT_EQ(ctrl->GameResult(), c.won) << c.prefab;
        if (c.sound) EXPECT_TRUE(played(c.sound)) << c.prefab << " " << c.sound;
        reset();
    }
}

TEST_F(PrefabTest, EveryLevelPieceLoadsWithoutProblems) {
    for (const char* prefab : {"Prefab/Door", "Prefab/Key", "Prefab/Spike", "Prefab/Wall", "Prefab/Floor",
                               "Prefab/Platform", "Prefab/MovingPlatform"}) {
        std::vector<eng::LoadProblem> problems;
        eng::GameObject* o = engine().loader.instantiate(prefab, nullptr, &problems);
        EXPECT_NE(o, nullptr) << prefab;
        for (auto& p : problems) ADD_FAILURE() << p.text();
    }
}

}  // namespace
}  // namespace game::test
