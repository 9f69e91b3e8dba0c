#include <cmath>
#include "engine/host/EngineContext.h"

#include "engine/io/Log.h"
#include "engine/physics/PlatformEffector2D.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "game/core/pool/PoolManager.h"
#include "tests/game/player/PlayerFixture.h"

namespace game::test {
namespace {

using CharacterMoveTest = PlayerFixture;

int objectsNamed(const eng::World& world, const std::string& name) {
    int n = 0;
    for (auto& o : world.objects())
        if (o->name() == name && !o->isDestroying()) ++n;
    return n;
}

struct RunCase {
    Action action;
    float expectedSpeed;
};

class CharacterRunSpeedTest : public PlayerFixture, public ::testing::WithParamInterface<RunCase> {};

TEST_P(CharacterRunSpeedTest, FullAxisRunsAtTheDesignedSpeed) {
    settle();
    script()->axis = {1, 0};
    script()->held = true;
    script()->action = GetParam().action;
    // The run-up is kept out of the measurement. The distance covered in the following 1.0 s then
    // reads directly as units per second.
    seconds(0.2f);
    const float x0 = feet().x;
    seconds(1.0f);
    EXPECT_NEAR(feet().x - x0, GetParam().expectedSpeed, 0.03f);
    EXPECT_NEAR(feet().y, 0.0f, 0.05f) << "running must not lift or sink the character";
}

INSTANTIATE_TEST_SUITE_P(Defaults, CharacterRunSpeedTest,
                         ::testing::Values(RunCase{Action::None, 5.0f}, RunCase{Action::RunModified, 1.25f}));

TEST_F(CharacterMoveTest, GroundJumpRisesAboutTwoUnitsLandsAndTellsTheGameOnce) {
    JumpCounter jumps;
    jumps.listen(world());
    settle();
    const float y0 = feet().y;
    eng::LogCapture log(engine().log);
    script()->action = Action::Jump;
    const float peak = peakOver(1.5f);
    EXPECT_NEAR(peak - y0, 2.0f, 0.25f);
    EXPECT_NEAR(feet().y, y0, 0.03f) << "the character is back on the floor";
    EXPECT_TRUE(character->isGrounded);
    EXPECT_EQ(jumps.count, 1);
    EXPECT_TRUE(log.contains("push jump eventFalse"));
}

TEST_F(CharacterMoveTest, AirJumpPlaysRollAndPushesNoEvent) {
    JumpCounter jumps;
    jumps.listen(world());
    settle();
    script()->action = Action::Jump;
    seconds(0.3f);
    ASSERT_FALSE(character->isGrounded);
    script()->action = Action::Jump;
    frames(2);
    EXPECT_EQ(character->jumpCount, 2);
    EXPECT_EQ(character->animatorObject->currentState(), "Roll");
    EXPECT_GT(body().velocity().y, 8.0f) << "the air jump starts a fresh rise";
    EXPECT_EQ(jumps.count, 1);

    // A third press finds the double jump used up.
    seconds(0.2f);
    const float vy = body().velocity().y;
    script()->action = Action::Jump;
    frames(2);
    EXPECT_LT(body().velocity().y, vy);
}

// Falling past a wall (layer "Wall") the character turns its back to it and may jump again, off
// the wall: a fresh rise, pushed away from the wall, and the jump count starts over so the air
// jump is there again. The push pushes no "EventUnitJump".
TEST_F(CharacterMoveTest, WallJumpPushesAwayFromTheWallAndGivesTheAirJumpBack) {
    box("Wall", {0.95f, 3}, {1, 6}, "Wall");
    JumpCounter jumps;
    jumps.listen(world());
    settle();
    script()->action = Action::Jump;
    seconds(0.45f);  // past the top of the jump, sliding down beside the wall
    ASSERT_FALSE(character->isGrounded);
    ASSERT_TRUE(character->isOnWall);
    EXPECT_EQ(character->CurrentDirection, Direction::Left) << "faces away from the wall";
    const float x = feet().x, y = feet().y;
    script()->action = Action::Jump;
    frames(2);
    EXPECT_EQ(character->jumpCount, 1);
    EXPECT_GT(body().velocity().y, 8.0f);
    EXPECT_NEAR(character->wallJumpX, -0.6f, 0.05f);
    seconds(0.3f);
    EXPECT_GT(feet().y, y + 1.0f);
    EXPECT_LT(feet().x, x - 0.05f) << "drifts away from the wall";
    EXPECT_EQ(jumps.count, 1) << "only the jump from the ground is told";
    script()->action = Action::Jump;
    frames(2);
    EXPECT_EQ(character->jumpCount, 2) << "the air jump is there again after a wall jump";
}

TEST_F(CharacterMoveTest, MultiJumpJumpsOnEveryPressInTheAir) {
    // With the double jump off, only AllowMultiJump can account for the extra rises. Four presses
    // also go beyond what a double jump would give.
    character->AllowDoubleJump = false;
    character->AllowMultiJump = true;
    settle();
    script()->action = Action::Jump;
    seconds(0.3f);
    for (int press = 0; press < 4; ++press) {
        ASSERT_FALSE(character->isGrounded);
        script()->action = Action::Jump;
        frames(2);
        EXPECT_GT(body().velocity().y, 8.0f) << "press " << press;
        seconds(0.3f);
    }
}

TEST_F(CharacterMoveTest, PressingJumpWhileOnePendsCountsOnce) {
    character->AllowMultiJump = true;
    settle();
    script()->action = Action::Jump;
    seconds(0.3f);
    ASSERT_FALSE(character->isGrounded);
    eng::LogCapture log(engine().log);
    character->Perform(Action::Jump);
    character->Perform(Action::Jump);
    EXPECT_EQ(character->jumpCount, 2);
    EXPECT_TRUE(log.contains("2"));
    EXPECT_FALSE(log.contains("3")) << "the second press found the first still pending";
}

TEST_F(CharacterMoveTest, LandingAfterAJumpMakesDustOnceButAStepDownMakesNone) {
    // The most dust clouds alive at once over `s` seconds.
    auto mostClouds = [this](float s) {
        int most = 0;
        for (int i = 0; i < int(s / 0.02f + 0.5f); ++i) {
            frames(1);
            most = std::max(most, objectsNamed(world(), "DustCloud"));
        }
        return most;
    };
    settle();
    script()->action = Action::Jump;
    EXPECT_EQ(mostClouds(0.6f), 0) << "nothing while in the air";
    EXPECT_EQ(mostClouds(0.6f), 1);
    seconds(1.0f);
    EXPECT_EQ(objectsNamed(world(), "DustCloud"), 0) << "the cloud goes after one particle cycle";

    // Walking off a low step lands slower than the dust threshold.
    box("Step", {3, 0.15f}, {2, 0.3f}, "Ground");
    character->transform().setPosition({2.5f, 0.3f, 0});
    seconds(0.3f);
    script()->axis = {1, 0};
    script()->held = true;
    EXPECT_EQ(mostClouds(0.6f), 0);
    EXPECT_GT(feet().x, 4.1f);
    EXPECT_NEAR(feet().y, 0.0f, 0.05f);
}

// With the scene's pools, every landing's cloud is the same object: taken, played, put back.
TEST_F(CharacterMoveTest, DustCloudsComeFromThePoolAndGoBackResetAfterOneCycle) {
    engine().world.createObject("PoolManager")->AddComponent<PoolManager>();
    auto cloud = [this]() -> eng::GameObject* {
        for (auto& o : engine().world.objects())
            if (o->name() == "DustCloud" && o->GetComponent<eng::ParticleSystem>()) return o.get();
        return nullptr;
    };
    settle();
    std::vector<eng::GameObject*> seen;
    for (int landing = 0; landing < 3; ++landing) {
        script()->action = Action::Jump;
        // Up and down again; the cloud is on while its particles fly.
        eng::GameObject* active = nullptr;
        for (int i = 0; i < 60 && !active; ++i) {
            frames(1);
            if (eng::GameObject* c = cloud(); c && c->activeInHierarchy()) active = c;
        }
        ASSERT_NE(active, nullptr) << "landing " << landing << " made no cloud";
        EXPECT_EQ(active->transform().parent(), nullptr) << "placed in the scene, not in the pool";
        EXPECT_GT(active->GetComponent<eng::ParticleSystem>()->particleCount(), 0u);
        seen.push_back(active);
        seconds(1.2f);
        // Back in the pool: off, under its container, its particles gone.
        EXPECT_FALSE(active->activeSelf());
        ASSERT_NE(active->transform().parent(), nullptr);
        EXPECT_EQ(active->transform().parent()->gameObject().name(), "DustCloud");
        EXPECT_EQ(active->GetComponent<eng::ParticleSystem>()->particleCount(), 0u);
        EXPECT_EQ(objectsNamed(world(), "DustCloud"), 2) << "the cloud and its pool's container, never a second copy";
    }
    EXPECT_EQ(seen[1], seen[0]);
    EXPECT_EQ(seen[2], seen[0]);
}

TEST_F(CharacterMoveTest, TurningMirrorsTheBodyAndFlipsThePartsDepth) {
    eng::GameObject* part = eng::GameObject::Create("Hand", character->transform());
    part->AddComponent<eng::SpriteRenderer>();
    part->transform().setLocalPosition({0.2f, 0.5f, 0.1f});
    settle();
    script()->axis = {-1, 0};
    script()->held = true;
    seconds(0.2f);
    EXPECT_EQ(character->CurrentDirection, Direction::Left);
    EXPECT_NEAR(character->transform().right().x, -1.0f, 1e-4f);
    EXPECT_FLOAT_EQ(part->transform().localPosition().z, -0.1f);
    EXPECT_LT(part->transform().position().x, feet().x) << "the hand is now on the left";
    EXPECT_LT(body().velocity().x, -4.9f) << "a mirrored body still runs the right way";
    script()->axis = {0, 0};
    script()->held = false;
    seconds(0.2f);
    EXPECT_EQ(character->CurrentDirection, Direction::Left) << "standing still keeps the facing";
}

TEST_F(CharacterMoveTest, StandingOnAMovingPlatformIsCarried) {
    eng::GameObject* platform = box("Lift", {0, 1.75f}, {3, 0.5f}, "Platform");
    platform->AddComponent<eng::Rigidbody2D>()->bodyType = eng::RigidbodyType2D::Kinematic;
    // The platform's top is at 1.75 + 0.25 = 2.0, so the character starts just above it and drops
    // the last 0.05 while settling.
    character->transform().setPosition({0, 2.05f, 0});
    script();  // the controls keep moving the character (with a zero axis)
    settle();
    const glm::vec2 start = feet();
    // Sideways and up at 1 unit per second each, moved by code as level motions do.
    for (int i = 0; i < 50; ++i) {
        // 50 moves of 0.02 make 1 unit on each axis. A frame runs after each move, so the
        // character is carried in small steps and not left behind by one big jump.
        platform->transform().setPosition(platform->transform().position() + glm::vec3(0.02f, 0.02f, 0));
        frames(1);
    }
    EXPECT_NEAR(feet().x - start.x, 1.0f, 0.1f);
    EXPECT_NEAR(feet().y - start.y, 1.0f, 0.1f);
    EXPECT_TRUE(character->isGrounded);
}

TEST_F(CharacterMoveTest, OneWayPlatformIsJumpedThroughAndDroppedThroughWithDown) {
    eng::GameObject* ledge = box("Ledge", {0, 1.2f}, {4, 0.2f}, "OneWay");
    // The effector acts only on a collider that opts in; without this flag the ledge would be
    // solid from below as well.
    ledge->GetComponent<eng::BoxCollider2D>()->usedByEffector = true;
    ledge->AddComponent<eng::PlatformEffector2D>();
    UnitCtrl* ctrl = controls();
    settle();
    down(ctrl->jumpButton.get());
    seconds(1.5f);
    // The ledge's top is at 1.2 + 0.1 = 1.3, well within a jump of about two units.
    EXPECT_NEAR(feet().y, 1.3f, 0.05f) << "up through the platform and standing on it";
    EXPECT_TRUE(character->isGrounded);

    down(ctrl->downButton.get());
    seconds(0.6f);
    up(ctrl->downButton.get());
    EXPECT_NEAR(feet().y, 0.0f, 0.05f) << "dropped through to the floor";
    // Dropping through switches off the ledge's own collider. The two checks bracket the timeout:
    // still off 0.6 s after the press, on again by 1.2 s.
    EXPECT_FALSE(ledge->GetComponent<eng::BoxCollider2D>()->enabled());
    seconds(0.6f);
    EXPECT_TRUE(ledge->GetComponent<eng::BoxCollider2D>()->enabled()) << "passable for JumpDownTimeout only";
}

TEST_F(CharacterMoveTest, OnALadderJumpDoesNothingAndTheAxisClimbs) {
    eng::GameObject* ladder = box("Ladder", {0, 2}, {1, 4}, "Ladder");
    // As a trigger the ladder is overlapped, not bumped into, so the character can stand inside
    // it.
    ladder->GetComponent<eng::BoxCollider2D>()->isTrigger = true;
    settle();
    ASSERT_TRUE(character->isOnLadder);
    script()->axis = {0, 1};
    script()->action = Action::Jump;
    frames(1);
    EXPECT_FALSE(character->isJumpPressed);
    seconds(1.0f);
    // 0.02 x 1 x 250 x 0.5 = 2.5 units per second, no gravity.
    EXPECT_NEAR(feet().y, 2.5f, 0.1f);
    EXPECT_TRUE(body().isKinematic());
}

TEST_F(CharacterMoveTest, WaterWithAZeroFactorStopsHorizontalMotion) {
    eng::GameObject* water = box("Water", {0, 1}, {10, 2}, "Water");
    water->GetComponent<eng::BoxCollider2D>()->isTrigger = true;
    // Zero is a real factor here and not a mark for "unset": full axis input must give no movement
    // at all.
    character->WaterMoveFactor = 0;
    settle();
    ASSERT_TRUE(character->isInWater);
    script()->axis = {1, 0};
    script()->held = true;
    const float x0 = feet().x;
    seconds(0.5f);
    EXPECT_NEAR(feet().x, x0, 1e-3f);
    EXPECT_TRUE(character->BubbleEmitter->gameObject().activeSelf());
}

TEST_F(CharacterMoveTest, FactorCodes) {
    // A negative code is the share taken away, so -0.75 leaves 1 - 0.75 = 0.25. From zero up the
    // code is the multiplier itself.
    EXPECT_FLOAT_EQ(Character::GetMultiplier(-0.75f), 0.25f);
    EXPECT_FLOAT_EQ(Character::GetMultiplier(-0.25f), 0.75f);
    EXPECT_FLOAT_EQ(Character::GetMultiplier(0.5f), 0.5f);
    EXPECT_FLOAT_EQ(Character::GetMultiplier(0.0f), 0.0f);
}

TEST_F(CharacterMoveTest, GravityTunedBeforeTheCharacterIsFirstShownIsKept) {
    eng::LoadOptions hidden;
    hidden.activate = false;
    eng::GameObject* o = engine().loader.instantiate("Prefab/Character", nullptr, nullptr, hidden);
    Character* c = o->GetComponent<Character>();
    ASSERT_NE(c->body2D.get(), nullptr) << "a level reaches the body of a hidden character";
    c->body2D->gravityScale = 2 * c->GravityScale;  // a level with GravityScaleMultiply 2
    o->SetActive(true);
    frames(2);
    EXPECT_FLOAT_EQ(c->body2D->gravityScale, 6.0f);
}

TEST_F(CharacterMoveTest, GroundLayerHoldingThePlayersOwnLayerIsReported) {
    eng::LogCapture log(engine().log);
    eng::GameObject* o = engine().loader.instantiate("Prefab/Character");
    Character* second = o->GetComponent<Character>();
    second->GroundLayer.value |= 1u << eng::World::layerFromName("Player");
    frames(1);
    EXPECT_TRUE(log.contains("The character has its GroundLayer set incorrectly.\r\n"));
}

}  // namespace
}  // namespace game::test
