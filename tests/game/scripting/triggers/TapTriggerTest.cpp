#include <gtest/gtest.h>
#include "engine/io/Log.h"
#include "engine/host/EngineContext.h"

#include "engine/host/Frame.h"
#include "engine/input/Gesture.h"
#include "engine/input/Input.h"
#include "engine/input/WorldPick.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/BoxCollider2D.h"
#include "game/core/GameCtrl.h"
#include "game/player/Character.h"
#include "game/scripting/triggers/TriggerTapOn.h"
#include "tests/game/scripting/triggers/TriggerFixture.h"

namespace game::test {
namespace {

// Taps injected as pointer input; a window pixel is a hundredth of a world unit.
class TapTriggerTest : public TriggerFixture {
protected:
    void SetUp() override {
        TriggerFixture::SetUp();
        clean();
        engine().pick.setScreenToWorld([](glm::vec2 p) { return glm::vec3(p / 100.0f, 0.0f); });
    }
    void TearDown() override {
        TriggerFixture::TearDown();
        clean();
        engine().pick.setScreenToWorld({});
    }
    void clean() {
        engine().input.reset();
        engine().gestures.clear();
        engine().physics.reset();
    }
    void build(const std::string& tapFields) {
        root = load(R"({ "name": "Level", "children": [
            { "name": "Button", "position": [3, 3], "components": [ { "type": "BoxCollider2D", "size": [1, 1] } ] },
            { "name": "Tapper", "components": [ { "type": "TriggerTapOn", )" + tapFields +
                    R"(, "m_voidEvent": [ { "call": "#P:TriggerProbe.Hit" } ] } ] },
            { "name": "P", "components": [ { "type": "TriggerProbe" } ] } ] })");
        probe = find<TriggerProbe>(root, "P");
        trigger = find<TriggerTapOn>(root, "Tapper");
        advance(0.1f);
    }
    void tap(glm::vec2 world) {
        const glm::vec2 pixel = world * 100.0f;
        engine().input.injectPointerDown(eng::kMousePointer, pixel);
        engine().frame.run(0.02f);
        engine().input.injectPointerUp(eng::kMousePointer, pixel);
        advance(0.1f);
    }
    eng::GameObject* root = nullptr;
    TriggerProbe* probe = nullptr;
    TriggerTapOn* trigger = nullptr;
};

TEST_F(TapTriggerTest, ATapOnTheWatchedObjectFiresAndATapBesideItDoesNot) {
    build(R"("tapOnObject": "#Button")");
    eng::LogCapture log(engine().log);
    tap({3.2f, 2.9f});
    EXPECT_EQ(probe->hits.size(), 1u);
    EXPECT_TRUE(log.contains("Tapped on Button"));
    tap({5, 5});
    EXPECT_EQ(probe->hits.size(), 1u);
    tap({3, 3});
    EXPECT_EQ(probe->hits.size(), 2u);
}

TEST_F(TapTriggerTest, TapOnUnitWatchesTheGameControllersCharacterInsteadOfTapOnObject) {
    // The controller only lends its character here; it is kept from starting the game.
    auto* ctrl = world().createObject("GameCtrl")->AddComponent<GameCtrl>();
    ctrl->setEnabled(false);
    eng::GameObject* hero = world().createObject("Hero");
    hero->transform().setPosition({-2, 1, 0});
    hero->AddComponent<eng::BoxCollider2D>();
    ctrl->curCharacter.reset(hero->AddComponent<Character>());
    build(R"("isTapOnUnit": true, "tapOnObject": "#Button")");
    eng::LogCapture log(engine().log);
    tap({3, 3});
    EXPECT_TRUE(probe->hits.empty()) << "tapOnObject is ignored";
    tap({-2, 1});
    EXPECT_EQ(probe->hits.size(), 1u);
    EXPECT_TRUE(log.contains("Tapped on Hero"));
}

TEST_F(TapTriggerTest, DisablingRemovesTheRecogniserForTheRestOfTheLevel) {
    build(R"("tapOnObject": "#Button")");
    eng::LogCapture log(engine().log);
    trigger->setEnabled(false);
    EXPECT_TRUE(log.contains("移除 gesture update"));
    trigger->setEnabled(true);
    tap({3, 3});
    EXPECT_TRUE(probe->hits.empty());
    EXPECT_EQ(engine().gestures.count(), 0u);
}

// The character's trigger outlives levels: each level that switches it on again gets a
// listening trigger (a second visit of a tap-to-jump level used to find the character deaf).
TEST_F(TapTriggerTest, TheCharactersTriggerListensAgainEachTimeItIsSwitchedOn) {
    auto* ctrl = world().createObject("GameCtrl")->AddComponent<GameCtrl>();
    ctrl->setEnabled(false);
    eng::GameObject* hero = world().createObject("Hero");
    hero->transform().setPosition({-2, 1, 0});
    hero->AddComponent<eng::BoxCollider2D>();
    ctrl->curCharacter.reset(hero->AddComponent<Character>());
    build(R"("isTapOnUnit": true)");
    for (size_t visit = 1; visit <= 2; ++visit) {
        tap({-2, 1});
        EXPECT_EQ(probe->hits.size(), visit) << "visit " << visit;
        trigger->setEnabled(false);  // the level is left
        tap({-2, 1});
        EXPECT_EQ(probe->hits.size(), visit) << "deaf while switched off";
        trigger->setEnabled(true);  // the next level that taps the character
    }
    EXPECT_EQ(engine().gestures.count(), 1u) << "one recogniser, not one per visit";
}

TEST_F(TapTriggerTest, WithoutAWatchedObjectItReactsToNothingAndSaysSo) {
    eng::LogCapture log(engine().log);
    build(R"("isTapOnUnit": false)");
    EXPECT_TRUE(log.contains("[error] TriggerTapOn on Level/Tapper: has no tapOnObject"));
    tap({3, 3});
    EXPECT_TRUE(probe->hits.empty());
}

TEST_F(TapTriggerTest, ReleasingTheLevelTakesItsRecogniserAway) {
    build(R"("tapOnObject": "#Button")");
    ASSERT_EQ(engine().gestures.count(), 1u);
    eng::GameObject::Destroy(root);
    engine().frame.run(0.02f);
    EXPECT_EQ(engine().gestures.count(), 0u);
    tap({3, 3});  // nothing left to reach
}

}  // namespace
}  // namespace game::test
