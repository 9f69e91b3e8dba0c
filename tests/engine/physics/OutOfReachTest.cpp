// Numbers Box2D cannot take (huge, infinite, not a number, slivers it welds away) never reach it:
// the piece or the body is left out with one error line, and the rest of the world goes on.
#include <cmath>
#include "engine/host/EngineContext.h"
#include <limits>

#include "PhysicsTestFixture.h"
#include "engine/io/Log.h"
#include "engine/physics/PolygonCollider2D.h"

namespace eng::test {
namespace {

class OutOfReach : public PhysicsTest {};

TEST_F(OutOfReach, ShapesAndPlacesBox2DCannotTakeAreLeftOutOnce) {
    const float inf = std::numeric_limits<float>::infinity(), nan = std::numeric_limits<float>::quiet_NaN();
    LogCapture log(engine().log);
    GameObject* floor = wall("Floor", {0, -1}, {20, 1});
    GameObject* faller = dynamicBox("Faller", {0, 2});
    dynamicBox("Huge", {3, 2}, {1e39f, 1});
    dynamicBox("Big", {-3, 2}, {3.5e38f, 3.5e38f});
    dynamicBox("Infinite", {5, 2}, {inf, 1});
    dynamicBox("NotANumber", {-5, 2}, {nan, 1});
    dynamicBox("FarAway", {1e30f, 0});
    dynamicBox("NaNPlace", {nan, 0});
    wall("Scaled", {0, 8}, {1, 1})->transform().setLocalScale({1e36f, 1e36f, 1});
    GameObject* circle = GameObject::Create(world(), "Round");
    circle->AddComponent<CircleCollider2D>()->radius = 1e38f;
    GameObject* sliver = GameObject::Create(world(), "Sliver");
    sliver->AddComponent<PolygonCollider2D>()->points = {{0, 0}, {1, 0}, {1, 0.001f}, {0.999f, 0.0015f}};
    frames(30);
    GameObject* moved = dynamicBox("MovedAway", {8, 2});
    frames(2);
    moved->transform().setPosition({nan, inf, 0});
    moved->GetComponent<Rigidbody2D>()->setVelocity({nan, 1});
    moved->GetComponent<Rigidbody2D>()->AddForce({inf, 0}, ForceMode2D::Impulse);
    frames(30);

    EXPECT_NEAR(faller->transform().position().y, -0.0f, 0.05f);  // landed on the floor as usual
    EXPECT_TRUE(std::isfinite(moved->GetComponent<Rigidbody2D>()->position().x));
    EXPECT_EQ(engine().physics.OverlapCircle({nan, 0}, 1), nullptr);
    EXPECT_EQ(engine().physics.OverlapPoint({0, inf}), nullptr);
    EXPECT_NE(engine().physics.OverlapPoint({0, -1}), nullptr);
    (void)floor;
    // Each refused body or piece is named, once: more steps add no lines.
    for (const char* name : {"Huge", "Big", "Infinite", "NotANumber", "FarAway", "NaNPlace", "Scaled", "Round", "MovedAway"})
        EXPECT_TRUE(log.contains(std::string(" ") + name)) << name;
    const size_t lines = log.lines().size();
    frames(30);
    EXPECT_EQ(log.lines().size(), lines);
}

}  // namespace
}  // namespace eng::test
