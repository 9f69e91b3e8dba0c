// A collider is rebuilt only when something it depends on changed; these are the changes that must
// still reach the physics world, and the pairs Box2D itself never makes.
#include "PhysicsTestFixture.h"

#include "engine/physics/PolygonCollider2D.h"

namespace eng::test {
namespace {

using Sync = PhysicsTest;

struct ChangeCase {
    const char* what;
    glm::vec2 probe;                       // a point outside the collider as built, inside after the change
    void (*change)(GameObject& o);
};
void PrintTo(const ChangeCase& c, std::ostream* os) { *os << c.what; }

class ColliderChange : public PhysicsTest, public ::testing::WithParamInterface<ChangeCase> {};

// The collider stood still long enough to be left alone; one change, one step, and the world has it.
TEST_P(ColliderChange, ReachesThePhysicsWorldAtTheNextStep) {
    const ChangeCase& c = GetParam();
    GameObject* o = GameObject::Create(world(), "Piece");
    o->AddComponent<BoxCollider2D>()->size = {1, 1};
    o->AddComponent<CircleCollider2D>()->radius = 0.25f;
    o->GetComponent<CircleCollider2D>()->offset = {0, -3};
    o->AddComponent<PolygonCollider2D>()->points = {{-0.5f, 3}, {0.5f, 3}, {0, 4}};
    frames(3);
    ASSERT_EQ(engine().physics.OverlapPoint(c.probe, Physics2D::kAllLayers), nullptr) << c.what;

    c.change(*o);
    frames(1);
    EXPECT_NE(engine().physics.OverlapPoint(c.probe, Physics2D::kAllLayers), nullptr) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Fields, ColliderChange,
    ::testing::Values(
        ChangeCase{"a box grows", {0.9f, 0}, [](GameObject& o) { o.GetComponent<BoxCollider2D>()->size = {2, 2}; }},
        ChangeCase{"a box moves by its offset", {2, 0},
                   [](GameObject& o) { o.GetComponent<BoxCollider2D>()->offset = {2, 0}; }},
        ChangeCase{"a circle grows", {0, -3.6f}, [](GameObject& o) { o.GetComponent<CircleCollider2D>()->radius = 1; }},
        ChangeCase{"a polygon gets other corners", {0, 4.5f},
                   [](GameObject& o) { o.GetComponent<PolygonCollider2D>()->points = {{-0.5f, 3}, {0.5f, 3}, {0, 5}}; }},
        ChangeCase{"the object is scaled", {0.9f, 0}, [](GameObject& o) { o.transform().setLocalScale({2, 2, 1}); }},
        ChangeCase{"the object turns", {0.65f, 0},
                   [](GameObject& o) { o.transform().setLocalEulerAngles({0, 0, 45}); }},
        ChangeCase{"the object is moved by code", {5, 0}, [](GameObject& o) { o.transform().setPosition({5, 0, 0}); }},
        ChangeCase{"its parent moves", {5, 0}, [](GameObject& o) {
            GameObject* holder = GameObject::Create(o.world(), "Holder");
            o.transform().setParent(&holder->transform());
            holder->transform().setPosition({5, 0, 0});
        }}));

// A crate rests on a floor that was left alone for a while; the floor turning into a trigger
// volume lets it fall through.
TEST_F(Sync, AFloorTurnedIntoATriggerLetsTheCrateThrough) {
    GameObject* floor = wall("Floor", {0, 0}, {10, 1});
    GameObject* crate = dynamicBox("Crate", {0, 1.5f});
    auto* log = floor->AddComponent<ContactLog>();
    frames(90);
    ASSERT_NEAR(at(crate).y, 1.0f, 0.03f);
    floor->GetComponent<BoxCollider2D>()->isTrigger = true;
    frames(60);
    EXPECT_LT(at(crate).y, -1.0f);
    EXPECT_EQ(log->count("exit Crate"), 1);
    EXPECT_EQ(log->count("trigger enter Crate"), 1);
}

// Box2D pairs nothing without a dynamic body; a platform moved along by code (as a tween moves
// it) through a static trigger is still seen coming and going, whenever the trigger was made.
TEST_F(Sync, KinematicPlatformMovedByCodeThroughAStaticTrigger) {
    GameObject* platform = box("Platform", {-4, 0}, {2, 0.5f}, RigidbodyType2D::Kinematic);
    GameObject* key = wall("Key", {0, 0}, {0.5f, 0.5f});
    key->GetComponent<BoxCollider2D>()->isTrigger = true;
    auto* keyLog = key->AddComponent<ContactLog>();
    auto* platformLog = platform->AddComponent<ContactLog>();
    for (int i = 0; i < 160; ++i) {  // 8 units at 3 units a second
        platform->transform().setPosition({-4.0f + 0.05f * float(i), 0, 0});
        frames(1);
    }
    const std::vector<std::string> keySaw{"trigger enter Platform", "trigger stay Platform", "trigger exit Platform"};
    EXPECT_EQ(keyLog->folded(), keySaw);
    const std::vector<std::string> platformSaw{"trigger enter Key", "trigger stay Key", "trigger exit Key"};
    EXPECT_EQ(platformLog->folded(), platformSaw);

    // A trigger made where the platform now stands, after it has long stood still there.
    frames(30);
    GameObject* late = wall("Late", at(platform), {0.5f, 0.5f});
    late->GetComponent<BoxCollider2D>()->isTrigger = true;
    auto* lateLog = late->AddComponent<ContactLog>();
    frames(3);
    EXPECT_EQ(lateLog->count("trigger enter Platform"), 1);
}

// Moving a kinematic body's object by code is left to the next step, which sweeps the body there;
// once the body is made dynamic or taken away, a move is seen by the very next query.
TEST_F(Sync, AQueryAfterAKinematicBodyIsMovedByCode) {
    GameObject* swept = box("Swept", {0, 0}, {1, 1}, RigidbodyType2D::Kinematic);
    GameObject* freed = box("Freed", {0, 10}, {1, 1}, RigidbodyType2D::Kinematic);
    GameObject* bare = box("Bare", {0, 20}, {1, 1}, RigidbodyType2D::Kinematic);
    Physics2D& physics = engine().physics;
    GameObject::Destroy(bare->GetComponent<Rigidbody2D>());
    frames(3);

    swept->transform().setPosition({5, 0, 0});
    EXPECT_EQ(physics.OverlapPoint({5, 0}, Physics2D::kAllLayers), nullptr) << "before the step";
    frames(1);
    EXPECT_EQ(physics.OverlapPoint({5, 0}, Physics2D::kAllLayers), swept->GetComponent<BoxCollider2D>());

    freed->GetComponent<Rigidbody2D>()->SetBodyType(RigidbodyType2D::Dynamic);
    freed->transform().setPosition({5, 10, 0});
    EXPECT_EQ(physics.OverlapPoint({5, 10}, Physics2D::kAllLayers), freed->GetComponent<BoxCollider2D>());

    bare->transform().setPosition({5, 20, 0});
    EXPECT_EQ(physics.OverlapPoint({5, 20}, Physics2D::kAllLayers), bare->GetComponent<BoxCollider2D>());
}

// Many colliders and bodies going at once (a level unloaded) leave the rest in order.
TEST_F(Sync, WhatRemainsAfterManyGoStillAnswersInCreationOrder) {
    std::vector<GameObject*> made;
    for (int i = 0; i < 200; ++i)
        made.push_back(i % 2 ? box("Body" + std::to_string(i), {float(i), 0}, {1, 1}, RigidbodyType2D::Kinematic)
                             : wall("Wall" + std::to_string(i), {float(i), 0}, {1, 1}));
    GameObject* first = wall("First", {500, 0}, {1, 1});
    GameObject* second = box("Second", {500, 0}, {1, 1}, RigidbodyType2D::Kinematic);
    frames(2);
    for (GameObject* o : made) GameObject::Destroy(o);
    frames(2);
    const std::vector<Collider2D*> both{first->GetComponent<BoxCollider2D>(), second->GetComponent<BoxCollider2D>()};
    EXPECT_EQ(engine().physics.OverlapPointAll({500, 0}, Physics2D::kAllLayers), both);
    EXPECT_TRUE(engine().physics.OverlapPointAll({10, 0}, Physics2D::kAllLayers).empty());
}

}  // namespace
}  // namespace eng::test
