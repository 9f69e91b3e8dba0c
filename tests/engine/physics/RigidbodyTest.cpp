#include <cstring>
#include "engine/host/EngineContext.h"
#include <nlohmann/json.hpp>

#include "PhysicsTestFixture.h"
#include "engine/physics/PlatformEffector2D.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/scene/Loader.h"

namespace eng::test {
namespace {

class Bodies : public PhysicsTest {
protected:
    std::vector<float> runScene();
};

TEST_F(Bodies, ForceActsForOneStepOnlyAndImpulseAtOnce) {
    GameObject* o = dynamicBox("Puck", {0, 0});
    auto* rb = o->GetComponent<Rigidbody2D>();
    // Without gravity the vertical velocity comes from the added force alone.
    rb->gravityScale = 0.0f;
    rb->mass = 2.0f;
    frames(1);
    rb->AddForce({10, 4});
    frames(1);
    // Force times step divided by mass: 10 * 0.02 / 2 = 0.1 along x and 4 * 0.02 / 2 = 0.04 along
    // y.
    EXPECT_NEAR(rb->velocity().x, 10 * 0.02f / 2, 1e-6f);
    EXPECT_NEAR(rb->velocity().y, 4 * 0.02f / 2, 1e-6f);
    frames(3);
    EXPECT_NEAR(rb->velocity().x, 0.1f, 1e-6f) << "the force is gone after its step";

    // No step length enters an impulse: -1 / 2 takes 0.5 off at once, so x goes from 0.1 to -0.4.
    // No frames call may come before the check, or it would no longer show that the change is
    // immediate.
    rb->AddForce({-1, 0}, ForceMode2D::Impulse);
    EXPECT_NEAR(rb->velocity().x, 0.1f - 0.5f, 1e-6f) << "an impulse changes the velocity before any step";
}

TEST_F(Bodies, JumpForceOnAHeavyGravityBody) {
    // The character's jump: vertical velocity zeroed, then one step of force with gravity acting.
    GameObject* o = dynamicBox("Hero", {0, 0});
    auto* rb = o->GetComponent<Rigidbody2D>();
    rb->gravityScale = 3.0f;
    rb->setVelocity({0, 0});
    rb->AddForce({0, 550});
    frames(1);
    // Gravity pulls in the same step as the force: (550 - 29.43) * 0.02 is about 10.41. The
    // formula has no mass in it, so it holds for a body of mass 1.
    EXPECT_NEAR(rb->velocity().y, (550.0f - 3.0f * 9.81f) * 0.02f, 1e-4f);
}

TEST_F(Bodies, FreezePositionXHoldsXAgainstVelocityAndPushes) {
    wall("Floor", {0, 0}, {20, 1});
    GameObject* post = dynamicBox("Post", {0, 3});
    auto* rb = post->GetComponent<Rigidbody2D>();
    rb->constraints = RigidbodyConstraints2D::FreezePositionX;
    // Unfrozen, 5 units a second over 60 steps of 0.02 would carry the post 6 units along x.
    rb->setVelocity({5, 0});
    frames(60);
    // The ram starts at the height where the post comes to rest, so it slides into its side
    // instead of passing over it. Both boxes are one unit wide, so they touch when the ram's
    // centre reaches x = -1; the limit of -0.9 leaves a little room for overlap.
    GameObject* ram = dynamicBox("Ram", {-4, 1.0f});
    ram->GetComponent<Rigidbody2D>()->setVelocity({8, 0});
    frames(60);
    // Compared exactly, not with a tolerance: a frozen axis may not drift even by a rounding error
    // while the solver pushes on it.
    EXPECT_EQ(at(post).x, 0.0f) << "x stays exactly";
    EXPECT_NEAR(at(post).y, 1.0f, 0.03f) << "y still falls onto the floor";
    EXPECT_EQ(rb->velocity().x, 0.0f);
    EXPECT_LT(at(ram).x, -0.9f) << "the ram was stopped by the frozen post";
}

TEST_F(Bodies, FreezeRotationAndFreezeAllFromNames) {
    GameObject* o = dynamicBox("Spinner", {0, 0});
    auto* rb = o->GetComponent<Rigidbody2D>();
    rb->gravityScale = 0;
    rb->setAngularVelocity(90);
    frames(10);
    // 90 degrees a second for ten steps of 0.02 is about 18 degrees, so 10 proves that the body
    // turned before the freeze.
    EXPECT_GT(o->transform().eulerAngles().z, 10.0f);
    rb->setFreezeRotation(true);
    // Read after the freeze and before the next steps, so the comparison shows a turn made while
    // frozen.
    const float z = o->transform().eulerAngles().z;
    frames(10);
    EXPECT_FLOAT_EQ(o->transform().eulerAngles().z, z);
    EXPECT_TRUE(rb->freezeRotation());
    rb->constraints = RigidbodyConstraints2D::FreezePositionX;  // replaces: rotation is free again
    EXPECT_FALSE(rb->freezeRotation());
}

struct CarryCase {
    const char* what;
    glm::vec2 platformStep;  // moved by code (a tween) every frame
};
// GoogleTest finds this by argument lookup and prints the text for a parameter; without it a
// failing case would be shown as raw bytes.
void PrintTo(const CarryCase& c, std::ostream* os) { *os << c.what; }

class KinematicCarry : public PhysicsTest, public ::testing::WithParamInterface<CarryCase> {};

TEST_P(KinematicCarry, BodyStandingOnAMovingPlatformGoesAlong) {
    GameObject* platform = box("Lift", {0, 0}, {4, 0.5f}, RigidbodyType2D::Kinematic);
    GameObject* rider = dynamicBox("Rider", {0, 0.75f});
    // The rider starts exactly in contact: 0.25 for half the lift plus 0.5 for half the box gives
    // 0.75. The start positions are taken only after these steps, so settling does not count as
    // being carried.
    frames(20);  // settle
    const glm::vec2 riderStart = at(rider), liftStart = at(platform);
    const glm::vec2 stepBy = GetParam().platformStep;
    for (int i = 0; i < 50; ++i) {
        // Each step starts from where the platform is now, so the moves add up: 50 steps of 0.04
        // make 2 units. The transform is written, not the body, so the physics has to work out the
        // platform's motion from the change of position.
        platform->transform().setPosition(glm::vec3(at(platform) + stepBy, 0.0f));
        frames(1);
    }
    const glm::vec2 liftMoved = at(platform) - liftStart;
    EXPECT_NEAR(liftMoved.x, stepBy.x * 50, 1e-3f) << "the platform is where code put it";
    EXPECT_NEAR(liftMoved.y, stepBy.y * 50, 1e-3f);
    // Sideways the platform carries by friction, so the rider lags a little before it keeps pace.
    const glm::vec2 riderMoved = at(rider) - riderStart;
    EXPECT_NEAR(riderMoved.x, liftMoved.x, 0.6f) << GetParam().what;
    EXPECT_NEAR(riderMoved.y, liftMoved.y, 0.05f) << GetParam().what;
    // Being dragged to the right place is not enough; the rider must have taken on the platform's
    // speed. For the sideways case that is 0.04 / 0.02 = 2 units a second.
    EXPECT_NEAR(rider->GetComponent<Rigidbody2D>()->velocity().x, stepBy.x / Time::kFixedDeltaTime, 0.05f)
        << GetParam().what;
}

INSTANTIATE_TEST_SUITE_P(Directions, KinematicCarry,
                         ::testing::Values(CarryCase{"sideways", {0.04f, 0}}, CarryCase{"up", {0, 0.03f}},
                                           CarryCase{"down", {0, -0.02f}}, CarryCase{"diagonal", {-0.03f, 0.02f}}));

TEST_F(Bodies, MovePositionSweepsAKinematicBody) {
    GameObject* o = box("Door", {0, 0}, {1, 1}, RigidbodyType2D::Kinematic);
    auto* rb = o->GetComponent<Rigidbody2D>();
    frames(1);
    rb->MovePosition({0.5f, 0.25f});
    frames(1);
    // The target must be hit exactly after one step, by the body and by the object's transform
    // alike.
    EXPECT_EQ(rb->position(), glm::vec2(0.5f, 0.25f));
    EXPECT_EQ(at(o), glm::vec2(0.5f, 0.25f));
    EXPECT_EQ(rb->velocity(), glm::vec2(0.0f)) << "the sweep leaves no velocity behind";
}

TEST_F(Bodies, ObjectFollowsBodyButKeepsItsDepthAndTurnOver) {
    GameObject* hero = dynamicBox("Hero", {0, 3});
    hero->transform().setPosition({0, 3, 5});
    hero->transform().setLocalEulerAngles({0, 180, 0});  // facing left
    hero->GetComponent<BoxCollider2D>()->offset = {0.5f, 0};
    wall("Floor", {0, 0}, {10, 1});
    frames(60);
    EXPECT_NEAR(hero->transform().position().z, 5.0f, 1e-6f);
    EXPECT_NEAR(hero->transform().eulerAngles().y, 180.0f, 1e-3f);
    EXPECT_NEAR(at(hero).y, 1.0f, 0.03f);
    // The offset is mirrored with the object: the box sits left of the origin.
    const Bounds b = hero->GetComponent<BoxCollider2D>()->bounds();
    EXPECT_NEAR(b.center.x, -0.5f, 1e-4f);
    EXPECT_TRUE(engine().physics.OverlapPoint({-0.9f, 1.0f}));
    EXPECT_FALSE(engine().physics.OverlapPoint({0.9f, 1.0f}));
}

TEST_F(Bodies, CodeMovingTheObjectTeleportsItsBody) {
    GameObject* o = dynamicBox("Hero", {0, 0});
    auto* rb = o->GetComponent<Rigidbody2D>();
    rb->gravityScale = 0;
    rb->setVelocity({1, 0});
    frames(5);
    o->transform().setPosition({0, 1.5f, 0});  // a gravity flip moves the character up
    frames(1);
    // The written x of 0 replaces the distance covered in the first five steps; one more step at
    // speed 1 then adds 0.02. A body that ignored the write would be near 0.12.
    EXPECT_NEAR(at(o).x, 0.02f, 1e-5f);
    EXPECT_NEAR(at(o).y, 1.5f, 1e-5f);
    EXPECT_NEAR(rb->velocity().x, 1.0f, 1e-6f) << "velocity survives the move";
}

TEST_F(Bodies, NegativeGravityScaleFallsUp) {
    GameObject* o = dynamicBox("Hero", {0, 0});
    auto* rb = o->GetComponent<Rigidbody2D>();
    rb->gravityScale = -1;
    frames(50);  // one second
    // Falling for one second covers half of 9.81, about 4.9. Stepwise integration does not land
    // exactly on that, hence the wide tolerance.
    EXPECT_NEAR(at(o).y, 0.5f * 9.81f, 0.2f);
    EXPECT_GT(rb->velocity().y, 9.0f);
}

TEST_F(Bodies, CenterOfMassSetByCode) {
    GameObject* o = dynamicBox("Hero", {2, 1});
    auto* rb = o->GetComponent<Rigidbody2D>();
    rb->setCenterOfMass({0, 0.4f});
    frames(1);
    EXPECT_NEAR(rb->centerOfMass().y, 0.4f, 1e-6f);
    EXPECT_NEAR(rb->worldCenterOfMass().x, at(o).x, 1e-5f);
    // The body falls during the step, so the expected height is taken from where the object is
    // now, not from its starting y of 1.
    EXPECT_NEAR(rb->worldCenterOfMass().y, at(o).y + 0.4f, 1e-5f);
}

std::vector<float> Bodies::runScene() {
    wall("Floor", {0, 0}, {20, 1});
    std::vector<GameObject*> things;
    for (int i = 0; i < 5; ++i) things.push_back(dynamicBox("Box" + std::to_string(i), {0.3f * float(i), 1.5f + 1.1f * float(i)}));
    GameObject* ball = GameObject::Create(world(), "Ball");
    ball->transform().setPosition({-2, 4, 0});
    ball->AddComponent<Rigidbody2D>()->setVelocity({3, 0});
    ball->AddComponent<CircleCollider2D>()->bounciness = 0.6f;
    things.push_back(ball);
    GameObject* lift = box("Lift", {5, 0.75f}, {2, 0.5f}, RigidbodyType2D::Kinematic);
    things.push_back(dynamicBox("Rider", {5, 1.5f}));
    std::vector<float> out;
    for (int f = 0; f < 150; ++f) {
        lift->transform().setPosition({5 + 0.01f * float(f), 0.75f + 0.005f * float(f), 0});
        engine().frame.run(Time::kFixedDeltaTime);
    }
    for (GameObject* o : things) {
        const glm::vec3 p = o->transform().position();
        out.push_back(p.x);
        out.push_back(p.y);
        out.push_back(o->transform().eulerAngles().z);
        out.push_back(o->GetComponent<Rigidbody2D>()->velocity().x);
    }
    return out;
}

TEST_F(Bodies, SameStepsFromTheSameStartAreBitIdentical) {
    const std::vector<float> first = runScene();
    // Both runs use the same coordinates, so objects left over from the first would collide with
    // those of the second.
    clean();
    const std::vector<float> second = runScene();
    // Must stop the test on a mismatch, because memcmp below reads the first run's length from
    // both vectors.
    ASSERT_EQ(first.size(), second.size());
    // Compares bytes, which is stricter than ==: even 0.0 and -0.0 count as different.
    EXPECT_EQ(std::memcmp(first.data(), second.data(), first.size() * sizeof(float)), 0);
    // Index 2 is the angle of the first box. Had it stayed zero, two idle scenes would match
    // without proving much.
    EXPECT_NE(first[2], 0.0f) << "the stack did something worth comparing";
}

TEST_F(Bodies, LevelDataSetsTheFields) {
    const nlohmann::json level = R"({
      "name": "Piece", "layer": "Ground",
      "components": [
        { "type": "Rigidbody2D", "bodyType": "Kinematic", "gravityScale": 3, "constraints": "FreezeRotation" },
        { "type": "BoxCollider2D", "size": [2, 0.5], "offset": [0, 0.25], "isTrigger": true, "usedByEffector": true },
        { "type": "PlatformEffector2D", "surfaceArc": 120 } ],
      "children": [
        { "name": "Round", "components": [ { "type": "CircleCollider2D", "radius": 0.25, "friction": 0 } ] },
        { "name": "Shape", "components": [ { "type": "PolygonCollider2D", "points": [[0,0],[1,0],[0,1]] } ] } ] })"_json;
    std::vector<LoadProblem> problems;
    GameObject* o = engine().loader.instantiateJson(level, "test", nullptr, &problems);
    ASSERT_NE(o, nullptr);
    EXPECT_TRUE(problems.empty());
    auto* rb = o->GetComponent<Rigidbody2D>();
    EXPECT_TRUE(rb->isKinematic());
    EXPECT_EQ(rb->gravityScale, 3.0f);
    EXPECT_TRUE(rb->freezeRotation());
    auto* boxCol = o->GetComponent<BoxCollider2D>();
    EXPECT_EQ(boxCol->size, glm::vec2(2, 0.5f));
    EXPECT_TRUE(boxCol->isTrigger && boxCol->usedByEffector);
    EXPECT_EQ(o->GetComponent<PlatformEffector2D>()->surfaceArc, 120.0f);
    auto* round = o->transform().find("Round")->gameObject().GetComponent<CircleCollider2D>();
    EXPECT_EQ(round->radius, 0.25f);
    EXPECT_EQ(round->attachedRigidbody(), rb) << "a child collider joins the parent's body";
    EXPECT_EQ(o->transform().find("Shape")->gameObject().GetComponent<PolygonCollider2D>()->points.size(), 3u);
}

}  // namespace
}  // namespace eng::test

namespace eng::test {
namespace {

// A free-rotating body switched off and on again (levels do this to hide and show things)
// must come back with its shapes and fall as before, with a custom centre of mass too.
TEST_F(PhysicsTest, DynamicBodySwitchedOffAndOnAgainKeepsFalling) {
    wall("Floor", {0, -5}, {20, 1});
    GameObject* crate = dynamicBox("Crate", {0, 0});
    crate->GetComponent<Rigidbody2D>()->setCenterOfMass({0.2f, 0.1f});
    frames(5);
    crate->SetActive(false);
    frames(2);
    crate->SetActive(true);
    frames(5);
    // Taken some steps after switching on, so the drop measured next comes from a body that is
    // running again. The floor's top is four units below the crate, too far to be reached in these
    // few steps.
    const float yBefore = at(crate).y;
    frames(10);
    EXPECT_LT(at(crate).y, yBefore);
    // Wrong mass data after the shapes are rebuilt could turn the position into NaN or infinity.
    EXPECT_TRUE(std::isfinite(at(crate).x));
}

}  // namespace
}  // namespace eng::test
