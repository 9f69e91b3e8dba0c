/*
 * Exercises a platform that lets bodies through from below and from the side but carries them from
 * above. Each test gets the same static platform with its collider handed to an effector, then
 * drops, throws or slides a body at it and runs frames. Positions show whether the body was held,
 * and the platform's contact log shows whether a pass-through stayed unreported.
 */
#include "PhysicsTestFixture.h"
#include "engine/physics/PlatformEffector2D.h"

namespace eng::test {
namespace {

class OneWayPlatform : public PhysicsTest {
protected:
    // The base SetUp has to come first: it clears the world and would take the platform with it if
    // it ran later.
    void SetUp() override {
        PhysicsTest::SetUp();
        platform = wall("Platform", {0, 0}, {6, 0.5f});
        platform->GetComponent<BoxCollider2D>()->usedByEffector = true;
        platform->AddComponent<PlatformEffector2D>();
        platformLog = platform->AddComponent<ContactLog>();
    }
    GameObject* platform = nullptr;
    ContactLog* platformLog = nullptr;
    static constexpr float kStandingY = 0.25f + 0.5f;  // platform top + half the jumper
};

TEST_F(OneWayPlatform, BodyJumpsUpThroughAndStandsOnTop) {
    GameObject* jumper = dynamicBox("Jumper", {0, -2});
    jumper->GetComponent<Rigidbody2D>()->setVelocity({0, 9});  // apex near y = 2.1
    float highest = -10.0f;
    // Stepped one frame at a time to catch the peak, since after 150 frames the jumper is back
    // down on the platform.
    for (int i = 0; i < 150; ++i) {
        frames(1);
        highest = std::max(highest, at(jumper).y);
    }
    EXPECT_GT(highest, 1.5f) << "passed up through the platform";
    EXPECT_NEAR(at(jumper).y, kStandingY, 0.03f) << "landed on top and stays";
    EXPECT_NEAR(jumper->GetComponent<Rigidbody2D>()->velocity().y, 0.0f, 0.05f);
    EXPECT_EQ(platformLog->count("enter Jumper"), 1) << "passing through is no contact; landing is one";
    EXPECT_GT(platformLog->enterRelativeVelocity[0].y, 1.0f) << "the one contact came from above";
}

TEST_F(OneWayPlatform, BodyMovingSidewaysPassesThroughTheEdge) {
    // Same height and same centre line as the platform, so the runner meets the end face squarely
    // and must cross from x = -3 to x = 3 inside it.
    GameObject* runner = dynamicBox("Runner", {-5, 0}, {0.5f, 0.5f});
    auto* rb = runner->GetComponent<Rigidbody2D>();
    rb->gravityScale = 0.0f;
    rb->setVelocity({6, 0});
    frames(100);
    EXPECT_GT(at(runner).x, 4.0f) << "came out of the far end";
    EXPECT_NEAR(at(runner).y, 0.0f, 1e-4f) << "never pushed up or down on the way";
    EXPECT_EQ(platformLog->count("enter Runner"), 0);
}

TEST_F(OneWayPlatform, DisabledPlatformColliderLetsTheStandingBodyDrop) {
    GameObject* stander = dynamicBox("Stander", {0, 1.5f});
    frames(60);
    ASSERT_NEAR(at(stander).y, kStandingY, 0.03f);
    platform->GetComponent<BoxCollider2D>()->setEnabled(false);  // drop-through
    frames(30);
    EXPECT_LT(at(stander).y, -1.0f);
    platform->GetComponent<BoxCollider2D>()->setEnabled(true);
    frames(10);
    EXPECT_LT(at(stander).y, -1.5f) << "re-enabled under the body: it does not snap back up";
}

TEST_F(OneWayPlatform, SwitchedOffEffectorMakesAnOrdinarySolid) {
    platform->GetComponent<PlatformEffector2D>()->useOneWay = false;
    GameObject* jumper = dynamicBox("Jumper", {0, -2});
    jumper->GetComponent<Rigidbody2D>()->setVelocity({0, 9});
    frames(40);
    // The underside is at -0.25 and the jumper's top is 0.5 above its centre, so a solid platform
    // stops the centre near -0.75.
    EXPECT_LT(at(jumper).y, -0.5f) << "bumped its head";
}

}  // namespace
}  // namespace eng::test
