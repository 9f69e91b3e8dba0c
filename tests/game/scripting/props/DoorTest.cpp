#include <gtest/gtest.h>
#include "engine/host/EngineContext.h"

#include "engine/host/Frame.h"
#include "engine/io/Log.h"
#include "game/scripting/props/Door.h"
#include "game/scripting/props/EventOpenDoor.h"
#include "tests/game/scripting/events/ScriptFixture.h"

namespace game::test {
namespace {

// The shared door prefab, standing on nothing (its padlock falls freely once loose).
class DoorTest : public ScriptFixture {
protected:
    void SetUp() override {
        ScriptFixture::SetUp();
        root = load(R"({ "name": "Level", "children": [
            { "prefab": "Prefab/Door", "name": "Door", "position": [7, -3] },
            { "name": "Slam", "components": [ { "type": "EventOpenDoor", "door": "#Door" } ] } ] })");
        door = find<Door>(root, "Door");
        ASSERT_NE(door, nullptr);
        leaf = &object(root, "Door/Leaf")->transform();
        lock = &object(root, "Door/Lock")->transform();
        body = find<eng::Rigidbody2D>(root, "Door/Lock");
        sprite = find<eng::SpriteRenderer>(root, "Door/Lock");
        engine().frame.run(0.02f);
        t0 = engine().time.time();
    }
    void at(double seconds) { advanceTo(t0 + seconds); }
    bool loose() const { return !body->isKinematic(); }

    eng::GameObject* root = nullptr;
    Door* door = nullptr;
    eng::Transform* leaf = nullptr;
    eng::Transform* lock = nullptr;
    eng::Rigidbody2D* body = nullptr;
    eng::SpriteRenderer* sprite = nullptr;
    double t0 = 0;
};

TEST_F(DoorTest, PrefabPutsLeafAndPadlockBelowTheFrameCentre) {
    EXPECT_FLOAT_EQ(leaf->localPosition().y, -0.125f);
    EXPECT_FLOAT_EQ(lock->localPosition().y, -0.125f);
    EXPECT_FALSE(loose());
    EXPECT_FLOAT_EQ(sprite->alpha(), 1.0f);
}

TEST_F(DoorTest, OpenShrinksTheLeafDropsThePadlockAt0_2AndFadesItOutBy1_2) {
    door->Open();
    EXPECT_TRUE(played("DoorOpen"));
    // 0.18 and 0.22 lie one frame of 0.02 s on either side of the drop at 0.2.
    at(0.18);
    EXPECT_FALSE(loose());
    at(0.22);
    EXPECT_TRUE(loose());
    const float heldAt = lock->position().y;
    at(0.6);
    EXPECT_LT(lock->position().y, heldAt - 0.1f);  // falling under gravity
    EXPECT_GT(leaf->localScale().x, 0.0f);
    // Still fully visible here and gone at 1.2, so the fade has to run between these two moments,
    // well after the drop.
    at(0.68);
    EXPECT_FLOAT_EQ(sprite->alpha(), 1.0f);
    at(1.0);
    EXPECT_NEAR(leaf->localScale().x, 0.0f, 1e-4f);
    at(1.2);
    EXPECT_NEAR(sprite->alpha(), 0.0f, 1e-3f);
}

TEST_F(DoorTest, CloseRightAfterOpenGrowsTheLeafBackAndReturnsThePadlockHalfWay) {
    door->Open();
    // At 0.4 the padlock has dropped (0.2) but the leaf is still shrinking, so Close() has to
    // overtake an opening in progress.
    at(0.4);
    ASSERT_TRUE(loose());
    door->Close();
    EXPECT_TRUE(played("DoorClosing"));
    at(0.88);
    EXPECT_TRUE(loose());
    at(0.92);  // half of doorCloseTime after the close
    EXPECT_FALSE(loose());
    // The padlock is put back at local y 0, not at the -0.125 it has in the prefab.
    EXPECT_NEAR(lock->localPosition().y, 0.0f, 1e-4f);
    // The close began at 0.4 and takes 1 s, so the leaf is full size at 1.4.
    at(1.4);
    EXPECT_NEAR(leaf->localScale().x, 1.0f, 1e-4f);
    EXPECT_NEAR(sprite->alpha(), 1.0f, 1e-3f);
    // Far beyond 1.2, where the opening's fade would have ended, so a call or tween left over from
    // it would show.
    at(2.5);
    // Nothing from the opening comes back: the padlock stays in place and visible.
    EXPECT_NEAR(lock->localPosition().y, 0.0f, 1e-4f);
    EXPECT_NEAR(sprite->alpha(), 1.0f, 1e-3f);
}

TEST_F(DoorTest, ClosingBeforeThePadlockDroppedKeepsItOnTheDoor) {
    door->Open();
    // Has to be set before Close(). With the usual 1 s the padlock would be locked at 0.5, after
    // the drop at 0.2; with 0.2 it is locked at 0.1.
    door->doorCloseTime = 0.2f;
    door->Close();  // CloseLock at 0.1, before the drop at 0.2
    at(1.5);
    EXPECT_FALSE(loose());
    EXPECT_NEAR(lock->localPosition().y, 0.0f, 1e-4f);
    EXPECT_NEAR(sprite->alpha(), 1.0f, 1e-3f);
    EXPECT_NEAR(leaf->localScale().x, 1.0f, 1e-4f);
}

TEST_F(DoorTest, OpenOnStartShowsItOpenAtOnceWithoutSound) {
    door->OpenOnStart();
    // No frame runs between the call and these checks, so OpenOnStart() must set the final state
    // itself instead of starting tweens.
    EXPECT_FLOAT_EQ(leaf->localScale().x, 0.0f);
    EXPECT_TRUE(loose());
    EXPECT_FLOAT_EQ(sprite->alpha(), 0.0f);
    EXPECT_TRUE(sounds().empty());
}

TEST_F(DoorTest, EventOpenDoorSlamsAnOpenDoorShutWithTheClosingSoundWhenAsked) {
    for (bool withSound : {true, false}) {
        door->OpenOnStart();
        door->isPlayCloseSound = withSound;
        for (auto& h : SoundManager::Instance(world())->audioChannels)
            if (h) h->setClip(nullptr);
        find<EventOpenDoor>(root, "Slam")->OpenDoorOnStart();
        advance(1.1);
        EXPECT_NEAR(leaf->localScale().x, 1.0f, 1e-4f) << withSound;
        EXPECT_FALSE(loose()) << withSound;
        EXPECT_EQ(played("DoorClosing"), withSound);
    }
}

TEST_F(DoorTest, MissingPartsStopTheOperationWithAnError) {
    eng::LogCapture log(engine().log);
    eng::GameObject* bare = world().createObject("Bare");
    Door* broken = bare->AddComponent<Door>();
    broken->Open();
    broken->Close();
    EXPECT_TRUE(log.contains("[error] Door on Bare: Open"));
    EXPECT_TRUE(log.contains("[error] Door on Bare: Close"));
    EXPECT_TRUE(sounds().empty());

    eng::GameObject* noSlam = world().createObject("NoDoor");
    noSlam->AddComponent<EventOpenDoor>()->OpenDoorOnStart();
    EXPECT_TRUE(log.contains("[error] EventOpenDoor on NoDoor"));
}

}  // namespace
}  // namespace game::test
