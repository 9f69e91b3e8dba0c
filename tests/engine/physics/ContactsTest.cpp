#include "PhysicsTestFixture.h"

namespace eng::test {
namespace {

using Contacts = PhysicsTest;

struct NormalCase {
    const char* what;
    bool stillOneFirst;  // which collider is created first (Box2D picks fixture A by itself)
    glm::vec2 stillPosition, stillSize;
    glm::vec2 moverPosition, moverVelocity;
    float gravityScale;
    glm::vec2 normalToStill, normalToMover;
};
void PrintTo(const NormalCase& c, std::ostream* os) { *os << c.what; }

class ContactNormal : public PhysicsTest, public ::testing::WithParamInterface<NormalCase> {};

// The report to each side points from the other body towards it.
TEST_P(ContactNormal, PointsFromTheOtherBodyTowardsOurs) {
    const NormalCase& c = GetParam();
    GameObject* still = nullptr;
    GameObject* mover = nullptr;
    auto makeStill = [&] { still = wall("Still", c.stillPosition, c.stillSize); };
    auto makeMover = [&] {
        mover = dynamicBox("Mover", c.moverPosition);
        auto* rb = mover->GetComponent<Rigidbody2D>();
        rb->gravityScale = c.gravityScale;
        rb->setVelocity(c.moverVelocity);
    };
    if (c.stillOneFirst) makeStill(), makeMover();
    else makeMover(), makeStill();
    auto* stillLog = still->AddComponent<ContactLog>();
    auto* moverLog = mover->AddComponent<ContactLog>();

    frames(60);

    ASSERT_EQ(stillLog->count("enter Mover"), 1) << c.what;
    ASSERT_EQ(moverLog->count("enter Still"), 1) << c.what;
    EXPECT_NEAR(stillLog->enterNormals[0].x, c.normalToStill.x, 1e-3f) << c.what;
    EXPECT_NEAR(stillLog->enterNormals[0].y, c.normalToStill.y, 1e-3f) << c.what;
    EXPECT_NEAR(moverLog->enterNormals[0].x, c.normalToMover.x, 1e-3f) << c.what;
    EXPECT_NEAR(moverLog->enterNormals[0].y, c.normalToMover.y, 1e-3f) << c.what;
    // The contact point lies on the face that was hit.
    const glm::vec2 face = c.stillPosition - c.normalToStill * c.stillSize * 0.5f;
    const glm::vec2 p = stillLog->enterPoints[0];
    if (c.normalToStill.y != 0) EXPECT_NEAR(p.y, face.y, 0.05f) << c.what;
    else EXPECT_NEAR(p.x, face.x, 0.05f) << c.what;
    // Relative velocity is ours minus the other's, from before the hit: each side saw the other closing in.
    EXPECT_LT(glm::dot(moverLog->enterRelativeVelocity[0], c.normalToMover), -0.5f) << c.what;
    EXPECT_LT(glm::dot(stillLog->enterRelativeVelocity[0], c.normalToStill), -0.5f) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Sides, ContactNormal,
    ::testing::Values(
        NormalCase{"landing on top", true, {0, 0}, {10, 1}, {0, 2}, {0, 0}, 1.0f, {0, -1}, {0, 1}},
        NormalCase{"landing on top, mover made first", false, {0, 0}, {10, 1}, {0, 2}, {0, 0}, 1.0f, {0, -1}, {0, 1}},
        NormalCase{"hitting the left face", true, {3, 0}, {1, 4}, {0, 0}, {5, 0}, 0.0f, {1, 0}, {-1, 0}},
        NormalCase{"hitting the left face, mover made first", false, {3, 0}, {1, 4}, {0, 0}, {5, 0}, 0.0f, {1, 0}, {-1, 0}},
        NormalCase{"hitting from below", true, {0, 3}, {4, 1}, {0, 0}, {0, 6}, 0.0f, {0, 1}, {0, -1}}));

TEST_F(Contacts, SolidReportsOneBeginWhileRestingAndOneEndWhenItsSupportGoes) {
    GameObject* floor = wall("Floor", {0, 0}, {10, 1});
    GameObject* crate = dynamicBox("Crate", {0, 1.5f});
    auto* floorLog = floor->AddComponent<ContactLog>();
    frames(100);  // lands, then rests for most of two seconds
    EXPECT_EQ(floorLog->count("enter Crate"), 1);
    EXPECT_EQ(floorLog->count("exit Crate"), 0);
    EXPECT_NEAR(at(crate).y, 1.0f, 0.03f);

    floor->GetComponent<BoxCollider2D>()->setEnabled(false);
    frames(30);
    EXPECT_EQ(floorLog->count("enter Crate"), 1);
    EXPECT_EQ(floorLog->count("exit Crate"), 1);
    EXPECT_LT(at(crate).y, 0.0f) << "a disabled collider holds nothing up";
}

TEST_F(Contacts, TriggerReportsEnterStayExitToBothSidesAndToDisabledComponents) {
    GameObject* zone = wall("Zone", {0, 0}, {4, 1});
    zone->GetComponent<BoxCollider2D>()->isTrigger = true;
    GameObject* ball = dynamicBox("Ball", {0, 3}, {0.5f, 0.5f});
    auto* zoneLog = zone->AddComponent<ContactLog>();
    zoneLog->setEnabled(false);  // reports go to disabled components too
    auto* ballLog = ball->AddComponent<ContactLog>();

    frames(80);  // falls through the zone and out below

    const std::vector<std::string> zoneSeen{"trigger enter Ball", "trigger stay Ball", "trigger exit Ball"};
    EXPECT_EQ(zoneLog->folded(), zoneSeen);
    const std::vector<std::string> ballSeen{"trigger enter Zone", "trigger stay Zone", "trigger exit Zone"};
    EXPECT_EQ(ballLog->folded(), ballSeen);
    EXPECT_GT(zoneLog->count("trigger stay Ball"), 1);
    EXPECT_LT(at(ball).y, -1.0f) << "a trigger volume does not stop bodies";
}

// A body on a ladder is kinematic; a static trigger must still see it, and not flicker.
TEST_F(Contacts, KinematicBodyInsideAStaticTriggerStaysInside) {
    GameObject* ladder = wall("Ladder", {0, 0}, {2, 6});
    ladder->GetComponent<BoxCollider2D>()->isTrigger = true;
    GameObject* climber = box("Climber", {0, 0}, {1, 1}, RigidbodyType2D::Kinematic);
    auto* log = ladder->AddComponent<ContactLog>();
    frames(20);
    EXPECT_EQ(log->count("trigger enter Climber"), 1);
    EXPECT_EQ(log->count("trigger exit Climber"), 0);
    EXPECT_EQ(log->count("trigger stay Climber"), 19);
    (void)climber;
}

// Level triggers often overlap walls; without a body on either side nothing is reported.
TEST_F(Contacts, StaticTriggerOverlappingAStaticWallStaysQuiet) {
    GameObject* zone = wall("Zone", {0, 0}, {4, 4});
    zone->GetComponent<BoxCollider2D>()->isTrigger = true;
    wall("Wall", {1, 0}, {1, 6});
    auto* log = zone->AddComponent<ContactLog>();
    frames(5);
    EXPECT_TRUE(log->lines.empty());
}

struct LeaveCase {
    const char* what;
    void (*leave)(GameObject* inside);
};
void PrintTo(const LeaveCase& c, std::ostream* os) { *os << c.what; }

class TriggerLeave : public PhysicsTest, public ::testing::WithParamInterface<LeaveCase> {};

// The thing inside a trigger goes away: the trigger hears an exit, once, and nothing breaks.
TEST_P(TriggerLeave, TriggerExitsWhenTheThingInsideGoes) {
    GameObject* zone = wall("Zone", {0, 0}, {4, 4});
    zone->GetComponent<BoxCollider2D>()->isTrigger = true;
    auto* log = zone->AddComponent<ContactLog>();
    GameObject* key = dynamicBox("Key", {0, 0}, {0.5f, 0.5f});
    key->GetComponent<Rigidbody2D>()->gravityScale = 0.0f;
    frames(3);
    ASSERT_EQ(log->count("trigger enter Key"), 1);

    GetParam().leave(key);
    frames(3);
    EXPECT_EQ(log->count("trigger exit Key"), 1) << GetParam().what;
    EXPECT_EQ(log->lines.back(), "trigger exit Key") << GetParam().what;
}

INSTANTIATE_TEST_SUITE_P(
    Ways, TriggerLeave,
    ::testing::Values(LeaveCase{"switched off", [](GameObject* o) { o->SetActive(false); }},
                      LeaveCase{"collider disabled", [](GameObject* o) { o->GetComponent<BoxCollider2D>()->setEnabled(false); }},
                      LeaveCase{"destroyed", [](GameObject* o) { GameObject::Destroy(o); }},
                      LeaveCase{"body not simulated", [](GameObject* o) { o->GetComponent<Rigidbody2D>()->simulated = false; }}));

TEST_F(Contacts, ChildColliderMovesWithTheParentBodyAndReportsToBothObjects) {
    wall("Floor", {0, 0}, {10, 1});
    GameObject* hero = GameObject::Create(world(), "Hero");
    hero->transform().setPosition({0, 3, 0});
    hero->AddComponent<Rigidbody2D>();
    GameObject* feet = GameObject::Create("Feet", hero->transform());
    feet->transform().setLocalPosition({0, -0.5f, 0});
    auto* feetBox = feet->AddComponent<BoxCollider2D>();
    feetBox->size = {1, 0.2f};
    auto* heroLog = hero->AddComponent<ContactLog>();
    auto* feetLog = feet->AddComponent<ContactLog>();

    frames(80);

    EXPECT_EQ(feetBox->attachedRigidbody(), hero->GetComponent<Rigidbody2D>());
    EXPECT_NEAR(at(hero).y, 0.5f + 0.5f + 0.1f, 0.03f) << "the feet rest on the floor";
    EXPECT_EQ(heroLog->count("enter Floor"), 1);
    EXPECT_EQ(feetLog->count("enter Floor"), 1);
}

// Notes, per report of the last step, whom it was about and where its points lie.
struct PointLog : Component {
    struct Entry {
        std::string what;  // "stay Left", "exit Right"
        size_t points;
        float meanX;
    };
    std::vector<Entry> entries;
    void note(const char* kind, const Collision2D& c) {
        float x = 0;
        for (const ContactPoint2D& p : c.contacts) x += p.point.x;
        entries.push_back({std::string(kind) + " " + c.gameObject->name(), c.contacts.size(),
                           c.contacts.empty() ? NAN : x / float(c.contacts.size())});
    }
    void OnCollisionStay2D(const Collision2D& c) override { note("stay", c); }
    void OnCollisionExit2D(const Collision2D& c) override { note("exit", c); }
    const Entry* last(const std::string& what) const {
        for (auto it = entries.rbegin(); it != entries.rend(); ++it)
            if (it->what == what) return &*it;
        return nullptr;
    }
};

// Reports of several pairs in one step each carry their own pair's points, step after step; an
// exit carries none, even when the same pair had points the step before.
TEST_F(Contacts, EveryReportCarriesThePointsOfItsOwnPair) {
    GameObject* floor = wall("Floor", {0, 0}, {20, 1});
    auto* log = floor->AddComponent<PointLog>();
    GameObject* left = dynamicBox("Left", {-5, 1.2f});
    dynamicBox("Right", {5, 1.2f});
    frames(40);
    for (const auto& [name, x] : {std::pair{"stay Left", -5.0f}, std::pair{"stay Right", 5.0f}}) {
        const PointLog::Entry* e = log->last(name);
        ASSERT_NE(e, nullptr) << name;
        EXPECT_EQ(e->points, 2u) << name << ": a box flat on the floor touches at two corners";
        EXPECT_NEAR(e->meanX, x, 0.1f) << name;
    }

    left->GetComponent<BoxCollider2D>()->setEnabled(false);
    log->entries.clear();
    frames(3);
    const PointLog::Entry* exit = log->last("exit Left");
    ASSERT_NE(exit, nullptr);
    EXPECT_EQ(exit->points, 0u);
    const PointLog::Entry* stay = log->last("stay Right");
    ASSERT_NE(stay, nullptr);
    EXPECT_EQ(stay->points, 2u);
    EXPECT_NEAR(stay->meanX, 5.0f, 0.1f);
}

// A destroyed collider's partner hears the exit in the step after; its own object hears nothing.
TEST_F(Contacts, DestroyingAResolvingBodyEndsItsContactQuietly) {
    GameObject* floor = wall("Floor", {0, 0}, {10, 1});
    auto* log = floor->AddComponent<ContactLog>();
    GameObject* crate = dynamicBox("Crate", {0, 1.2f});
    frames(30);
    ASSERT_EQ(log->count("enter Crate"), 1);
    GameObject::Destroy(crate);
    frames(2);
    EXPECT_EQ(log->count("exit Crate"), 1);
    EXPECT_EQ(world().findObject("Crate"), nullptr);
}

}  // namespace
}  // namespace eng::test
