#include <gtest/gtest.h>
#include "engine/host/EngineContext.h"

#include "engine/io/Log.h"
#include "engine/scene/World.h"
#include "game/core/GameCtrl.h"
#include "game/player/Character.h"
#include "game/scripting/events/EventPlaySound.h"
#include "game/scripting/events/EventResult.h"
#include "game/scripting/events/EventSetActive.h"
#include "game/scripting/events/EventSetLayer.h"
#include "game/scripting/events/EventSetMaxLevel.h"
#include "game/scripting/events/EventSetParent.h"
#include "game/scripting/events/EventTwoEventCycle.h"
#include "tests/game/scripting/events/ScriptFixture.h"

namespace game::test {
namespace {

// Compares each axis with a tolerance, because a position that went through a turned and scaled
// parent comes back with rounding error. The failing line is the same for all callers, so the text
// in what tells which check failed.
void expectNear(glm::vec3 a, glm::vec3 b, const char* what) {
    EXPECT_NEAR(a.x, b.x, 1e-4f) << what;
    EXPECT_NEAR(a.y, b.y, 1e-4f) << what;
    EXPECT_NEAR(a.z, b.z, 1e-4f) << what;
}

class ObjectEventsTest : public ScriptFixture {};

TEST_F(ObjectEventsTest, SetActiveSwitchesTheOwnFlagOnlyAndIgnoresAMissingObject) {
    auto* root = load(R"({ "name": "Level", "children": [
        { "name": "Parent", "active": false, "children": [ { "name": "Key" } ] },
        { "name": "A", "components": [ { "type": "EventSetActive", "obj": "#Parent/Key" } ] },
        { "name": "B", "components": [ { "type": "EventSetActive" } ] } ] })");
    auto* key = object(root, "Parent/Key");
    find<EventSetActive>(root, "A")->SetActive(false);
    EXPECT_FALSE(key->activeSelf());
    find<EventSetActive>(root, "A")->SetActive(true);
    EXPECT_TRUE(key->activeSelf());
    EXPECT_FALSE(key->activeInHierarchy());  // its parent is still off
    eng::LogCapture log(engine().log);
    find<EventSetActive>(root, "B")->SetActive(false);
    EXPECT_TRUE(log.lines().empty());
}

TEST_F(ObjectEventsTest, SetLayerSkipsSwitchedOffDescendantsAndEverythingUnderThem) {
    // Under is not switched off itself; only its parent Off is. Its unchanged layer therefore
    // shows that the walk stops at Off instead of testing each object's own flag.
    auto* root = load(R"({ "name": "Level", "children": [
        { "name": "Door", "layer": "Door", "children": [
            { "name": "On", "layer": "Door" },
            { "name": "Off", "layer": "Door", "active": false, "children": [ { "name": "Under", "layer": "Door" } ] } ] },
        { "name": "E", "components": [ { "type": "EventSetLayer", "targetObj": "#Door", "targetLayer": "NoCollider" } ] } ] })");
    find<EventSetLayer>(root, "E")->SetLayer();
    const int noCollider = eng::World::layerFromName("NoCollider"), door = eng::World::layerFromName("Door");
    EXPECT_EQ(object(root, "Door")->layer(), noCollider);
    EXPECT_EQ(object(root, "Door/On")->layer(), noCollider);
    EXPECT_EQ(object(root, "Door/Off")->layer(), door);
    EXPECT_EQ(object(root, "Door/Off/Under")->layer(), door);
}

TEST_F(ObjectEventsTest, SetLayerWithoutTargetOrWithUnknownLayerChangesNothingAndLogs) {
    auto* root = load(R"({ "name": "Level", "children": [
        { "name": "Door", "layer": "Door" },
        { "name": "NoTarget", "components": [ { "type": "EventSetLayer", "targetLayer": "Ground" } ] },
        { "name": "BadLayer", "components": [ { "type": "EventSetLayer", "targetObj": "#Door", "targetLayer": "Nowhere" } ] } ] })");
    eng::LogCapture log(engine().log);
    find<EventSetLayer>(root, "NoTarget")->SetLayer();
    EXPECT_TRUE(log.contains("[error] EventSetLayer on Level/NoTarget"));
    find<EventSetLayer>(root, "BadLayer")->SetLayer();
    EXPECT_EQ(object(root, "Door")->layer(), eng::World::layerFromName("Door"));
    EXPECT_TRUE(log.contains("Nowhere"));
}

class ParentingTest : public ScriptFixture {
protected:
    void SetUp() override {
        ScriptFixture::SetUp();
        root = load(R"({ "name": "Level", "children": [
            { "name": "Holder", "position": [10, 0], "children": [
                { "name": "Platform", "position": [2, 1], "rotation": 30, "scale": [2, 1] } ] },
            { "name": "Box", "position": [-3, 4] },
            { "name": "Direct", "components": [ { "type": "EventSetParent", "parentTsf": "#Holder/Platform" } ] },
            { "name": "Up", "components": [ { "type": "EventSetParent", "parentTsf": "#Holder/Platform", "setParentParent": true } ] },
            { "name": "Broken", "components": [ { "type": "EventSetParent", "setParentParent": true } ] } ] })");
        eng::GameObject* hero = world().createObject("Hero");
        hero->transform().setPosition({5, 5, 0});
        character = hero->AddComponent<Character>();
        GameCtrl::Instance(world())->curCharacter = character;
    }
    eng::GameObject* root = nullptr;
    Character* character = nullptr;
};

TEST_F(ParentingTest, CharacterKeepsItsWorldPlacementAndThenRidesWithItsParent) {
    auto& hero = character->transform();
    auto& platform = object(root, "Holder/Platform")->transform();
    const glm::vec3 before = hero.position();
    find<EventSetParent>(root, "Direct")->SetParent();
    EXPECT_EQ(hero.parent(), &platform);
    expectNear(hero.position(), before, "no jump when parented");
    // Platform is scaled 2 by 1, so a world scale of 1 means the hero's local scale was adjusted
    // during parenting.
    expectNear(hero.lossyScale(), glm::vec3(1), "scale kept");

    // The hero starts at (5, 5, 0), so shifting the platform by (1, 2, 0) must bring it to (6, 7,
    // 0).
    platform.setPosition(platform.position() + glm::vec3(1, 2, 0));
    expectNear(hero.position(), before + glm::vec3(1, 2, 0), "moves with the platform");

    // A new snapshot is needed because the hero has moved since before was taken.
    const glm::vec3 carried = hero.position();
    find<EventSetParent>(root, "Direct")->SetParentNull();
    EXPECT_EQ(hero.parent(), nullptr);
    expectNear(hero.position(), carried, "no jump when detached");
}

TEST_F(ParentingTest, GivenTargetGoesUnderTheParentOfParentTsfWhenAsked) {
    auto& box = object(root, "Box")->transform();
    // Up names Platform but sets setParentParent, so the box goes one step higher, under Holder.
    // To stay at (-3, 4) in the world below a parent at (10, 0), its local position has to become
    // (-13, 4).
    find<EventSetParent>(root, "Up")->SetParent(&box);
    EXPECT_EQ(box.parent(), &object(root, "Holder")->transform());
    expectNear(box.position(), glm::vec3(-3, 4, 0), "world position kept");
    EXPECT_EQ(character->transform().parent(), nullptr);  // the character was not touched
}

TEST_F(ParentingTest, ParentIsUnitPutsTheTargetOnTheCharacterAndTheLevelTakesItAlong) {
    auto* level = load(R"({ "name": "L3", "children": [
        { "name": "Key", "position": [6, 5] }, { "name": "Home" },
        { "name": "Carry", "components": [ { "type": "EventSetParent", "parentIsUnit": true } ] },
        { "name": "Back", "components": [ { "type": "EventSetParent", "parentTsf": "#Home" } ] } ] })");
    ASSERT_NE(level, nullptr);
    auto& hero = character->transform();
    eng::Handle<eng::GameObject> key(object(level, "Key"));
    find<EventSetParent>(level, "Carry")->SetParent(&key->transform());
    EXPECT_EQ(key->transform().parent(), &hero);
    expectNear(key->transform().localPosition(), glm::vec3(1, 0, 0), "world place kept");
    hero.setPosition({0, 0, 0});
    expectNear(key->transform().position(), glm::vec3(1, 0, 0), "rides with the character");

    // Handed back to the level, it stays when the carrier goes.
    find<EventSetParent>(level, "Back")->SetParent(&key->transform());
    eng::GameObject::Destroy(object(level, "Carry"));
    engine().world.flushDestroyed();
    EXPECT_TRUE(key.get());

    // Still on the character when the level goes: it goes with the level, the character stays.
    find<EventSetParent>(level, "Back")->parentIsUnit = true;
    find<EventSetParent>(level, "Back")->SetParent(&key->transform());
    eng::GameObject::Destroy(level);
    engine().world.flushDestroyed();
    EXPECT_FALSE(key.get());
    EXPECT_TRUE(hero.children().empty());
    EXPECT_NE(character->gameObject().isDestroying(), true);
}

TEST_F(ParentingTest, SetParentParentWithoutParentTsfIsALevelDataError) {
    eng::LogCapture log(engine().log);
    find<EventSetParent>(root, "Broken")->SetParent();
    EXPECT_EQ(character->transform().parent(), nullptr);
    EXPECT_TRUE(log.contains("[error] EventSetParent on Level/Broken"));
}

TEST_F(ParentingTest, LevelDataCallsPickTheOverloadByTheirArgument) {
    // The first list calls SetParent twice, once without and once with an argument. The same
    // method name must resolve to the character overload in one case and to the given transform in
    // the other.
    auto* level = load(R"({ "name": "L2", "children": [
        { "name": "Rail" }, { "name": "Crate" },
        { "name": "E", "components": [ { "type": "EventSetParent", "parentTsf": "#Rail" } ] },
        { "name": "T", "components": [ { "type": "EventTwoEventCycle",
            "m_voidOneEvent": [ { "call": "#E:EventSetParent.SetParent" },
                                { "call": "#E:EventSetParent.SetParent", "arg": "#Crate" } ],
            "m_voidTwoEvent": [ { "call": "#E:EventSetParent.SetParentNull", "arg": "#Crate" } ] } ] } ] })");
    ASSERT_NE(level, nullptr);
    auto* cycle = find<EventTwoEventCycle>(level, "T");
    ASSERT_NE(cycle, nullptr);
    auto& rail = object(level, "Rail")->transform();
    auto& crate = object(level, "Crate")->transform();
    // The first trigger runs m_voidOneEvent and the next one m_voidTwoEvent. After the second,
    // only Crate is detached, because SetParentNull was given it as its argument and must leave
    // the character on the rail.
    cycle->TriggerEvent();
    EXPECT_EQ(character->transform().parent(), &rail);
    EXPECT_EQ(crate.parent(), &rail);
    cycle->TriggerEvent();
    EXPECT_EQ(crate.parent(), nullptr);
    EXPECT_EQ(character->transform().parent(), &rail);
}

TEST_F(ObjectEventsTest, ResultEndsTheLevelOnceThroughTheGameController) {
    auto* root = load(R"({ "name": "Level", "components": [ { "type": "EventResult" } ] })");
    GameCtrl* ctrl = GameCtrl::Instance(world());
    ctrl->curLevelId = 4;
    ctrl->ChangeGameState(EGameState::Play);

    find<EventResult>(root)->Result(true);
    EXPECT_EQ(ctrl->GameState(), EGameState::GameResult);
    EXPECT_TRUE(ctrl->GameResult());
    EXPECT_EQ(ctrl->CurMaxLevelId(), 4);
    EXPECT_TRUE(played("Win"));
    const int cd = ctrl->curCD;

    // A trap touched after the win does not turn it into a loss.
    find<EventResult>(root)->Result(false);
    EXPECT_TRUE(ctrl->GameResult());
    EXPECT_EQ(ctrl->curCD, cd);
    EXPECT_FALSE(played("Spine"));
}

TEST_F(ObjectEventsTest, LostResultKeepsProgressAndPlaysTheLosingSound) {
    auto* root = load(R"({ "name": "Level", "components": [ { "type": "EventResult" } ] })");
    GameCtrl* ctrl = GameCtrl::Instance(world());
    ctrl->curLevelId = 4;
    ctrl->ChangeGameState(EGameState::Play);
    find<EventResult>(root)->Result(false);
    EXPECT_EQ(ctrl->GameState(), EGameState::GameResult);
    EXPECT_FALSE(ctrl->GameResult());
    EXPECT_EQ(ctrl->CurMaxLevelId(), 0);
    EXPECT_TRUE(played("Spine"));
}

TEST_F(ObjectEventsTest, SetMaxLevelRaisesProgressWithoutEndingTheLevel) {
    auto* root = load(R"({ "name": "Level", "components": [ { "type": "EventSetMaxLevel" } ] })");
    GameCtrl* ctrl = GameCtrl::Instance(world());
    ctrl->curLevelId = 7;
    ctrl->ChangeGameState(EGameState::Play);
    find<EventSetMaxLevel>(root)->SetMaxLevel();
    EXPECT_EQ(ctrl->CurMaxLevelId(), 7);
    EXPECT_EQ(engine().prefs.getInt("curMaxLevelId", 0), 7);
    EXPECT_EQ(ctrl->GameState(), EGameState::Play);
}

TEST_F(ObjectEventsTest, PlaySoundPlaysTheClipNamedAfterTheSoundTypeAtVolumeOne) {
    // The child omits soundType and so shows the default, which is expected to be Button_UI.
    auto* root = load(R"({ "name": "Level", "components": [ { "type": "EventPlaySound", "soundType": "GetKey" } ],
                          "children": [ { "name": "Default", "components": [ { "type": "EventPlaySound" } ] } ] })");
    find<EventPlaySound>(root)->PlaySound();
    find<EventPlaySound>(root, "Default")->PlaySound();
    auto s = sounds();
    // The size is asserted because the lines below index both entries. Sounds are listed in the
    // order they were played, each as a clip name with its volume.
    ASSERT_EQ(s.size(), 2u);
    EXPECT_NE(s[0].first.find("GetKey"), std::string::npos);
    EXPECT_FLOAT_EQ(s[0].second, 1.0f);
    EXPECT_NE(s[1].first.find("Button_UI"), std::string::npos);
}

}  // namespace
}  // namespace game::test
