#include <gtest/gtest.h>
#include "engine/io/Log.h"
#include "engine/host/EngineContext.h"

#include <glm/glm.hpp>

#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/scripting/triggers/TriggerCollision.h"
#include "game/scripting/triggers/TriggerCollisionAdv.h"
#include "game/scripting/triggers/TriggerCollisionExit.h"
#include "tests/game/scripting/triggers/TriggerFixture.h"

namespace game::test {
namespace {

using D = ETriggerDirection;

struct OffsetCase {
    glm::vec2 offset;  // other object minus own object
    glm::vec2 box;     // width, height
    D side;
};

// The cases fit a dividing line whose slope is the square of height / width. For a 2 x 1 box that
// is 0.25, where the diagonal has 0.5: (1, 0.3) lies above it and is Top, (1, 0.2) lies below and
// is Right, and (4, 1) lies on it and is None. For a 1 x 2 box the slope is 4, so (0.3, 1) is
// still Right.
TEST(TriggerCollisionAdvSide, OffsetsAreJudgedAgainstTheBoxProportionsNotItsDiagonal) {
    const OffsetCase cases[] = {
        {{1, 0.3f}, {2, 1}, D::Top},      // above the diagonal line of a wide box: not Right
        {{1, 0.2f}, {2, 1}, D::Right},
        {{-1, 0.2f}, {2, 1}, D::Left},
        {{0.3f, -1}, {2, 1}, D::Bottom},
        {{4, 1}, {2, 1}, D::None},        // exactly on the dividing line
        {{1, 1}, {1, 1}, D::None},
        {{1, 0}, {1, 1}, D::Right},       // level with the trigger
        {{-3, 0}, {1, 4}, D::Left},
        {{0, 1}, {4, 1}, D::Top},         // straight above
        {{0, -2}, {1, 1}, D::Bottom},
        {{0.3f, 1}, {1, 2}, D::Right},    // tall box: the line is steeper than its diagonal
        {{0.2f, 1}, {1, 2}, D::Top},
    };
    for (const OffsetCase& c : cases) {
        const glm::vec2 d = glm::normalize(c.offset);
        // The ratios go in as width / height, then height / width: 2 and 0.5 for a 2 x 1 box.
        EXPECT_EQ(TriggerCollisionAdv::directionFromOffset(d, c.box.x / c.box.y, c.box.y / c.box.x), c.side)
            << "offset (" << c.offset.x << ", " << c.offset.y << ") box " << c.box.x << " x " << c.box.y;
    }
    // Without a box both ratios are 0: no side at all.
    EXPECT_EQ(TriggerCollisionAdv::directionFromOffset({0, 1}, 0, 0), D::None);
    EXPECT_EQ(TriggerCollisionAdv::directionFromOffset({1, 0}, 0, 0), D::None);
}

TEST(TriggerCollisionAdvSide, NormalsPointFromTheOtherBodyAndMustBeWithinTheTolerance) {
    const float c = 0.01f;
    // These two angles straddle the tolerance of 0.01. The cosine of 8 degrees is about 0.9903,
    // which is 0.0097 short of 1 and passes; that of 9 degrees is about 0.9877, 0.0123 short, and
    // fails.
    const float eight = glm::radians(8.0f), nine = glm::radians(9.0f);
    const std::pair<glm::vec2, D> cases[] = {
        {{0, -1}, D::Top},     // landed on top of us
        {{0, 1}, D::Bottom},
        {{1, 0}, D::Left},     // came from the left, pushing us right
        {{-1, 0}, D::Right},
        {{std::sin(eight), -std::cos(eight)}, D::Top},
        {{std::sin(nine), -std::cos(nine)}, D::None},  // a slope
        {{0.7071f, -0.7071f}, D::None},
        {{0, 0}, D::None},     // no contact point
    };
    for (auto& [n, side] : cases)
        EXPECT_EQ(TriggerCollisionAdv::directionFromNormal(n, c), side) << "(" << n.x << ", " << n.y << ")";
}

// The same triggers in a real physics world, with a body on the "Player" layer.
class ContactTriggersTest : public TriggerFixture {
protected:
    void SetUp() override {
        TriggerFixture::SetUp();
        engine().physics.reset();
    }
    void TearDown() override {
        TriggerFixture::TearDown();
        engine().physics.reset();
    }
    // A static 2 x 1 box at the origin carrying `trigger`; a Player body (0.4 square) at `at`.
    void build(const std::string& trigger, bool isTrigger, glm::vec2 at, float gravityScale) {
        root = load(R"({ "name": "Level", "children": [
            { "name": "Plate", "components": [ { "type": "BoxCollider2D", "size": [2, 1], "isTrigger": )" +
                    std::string(isTrigger ? "true" : "false") + R"( }, )" + trigger + R"( ] },
            { "name": "Hero", "layer": "Player", "position": [)" + std::to_string(at.x) + ", " + std::to_string(at.y) +
                    R"(], "components": [ { "type": "Rigidbody2D", "gravityScale": )" + std::to_string(gravityScale) +
                    R"(, "constraints": "FreezeRotation" }, { "type": "BoxCollider2D", "size": [0.4, 0.4] } ] },
            { "name": "P", "components": [ { "type": "TriggerProbe" } ] } ] })");
        probe = find<TriggerProbe>(root, "P");
        hero = find<eng::Rigidbody2D>(root, "Hero");
    }
    static std::string adv(const char* direction) {
        return R"({ "type": "TriggerCollisionAdv", "triggerLayer": ["Player"], "triggerDirection": ")" + std::string(direction) +
               R"(", "m_voidEvent": [ { "call": "#P:TriggerProbe.Hit" } ] })";
    }
    eng::GameObject* root = nullptr;
    TriggerProbe* probe = nullptr;
    eng::Rigidbody2D* hero = nullptr;
};

TEST_F(ContactTriggersTest, AdvFiresOnlyForContactsFromItsChosenSide) {
    build(adv("Top"), false, {0, 1.5f}, 1);
    advance(1.5f);
    EXPECT_EQ(probe->hits.size(), 1u) << "landed on top";
    resetEngine();
    engine().physics.reset();

    build(adv("Top"), false, {-2, 0}, 0);
    hero->setVelocity({4, 0});
    eng::LogCapture log(engine().log);
    advance(1.0f);
    EXPECT_TRUE(log.contains("从左边碰撞"));
    EXPECT_TRUE(probe->hits.empty());
    resetEngine();
    engine().physics.reset();

    build(adv("Left"), false, {-2, 0}, 0);
    hero->setVelocity({4, 0});
    advance(1.0f);
    EXPECT_EQ(probe->hits.size(), 1u) << "walked into its left face";
}

TEST_F(ContactTriggersTest, AdvTriggerVolumeJudgesTheSideFromPositionsOnItsBox) {
    // Offset (1, 0.3) from a 2 x 1 box: Top, not Right.
    build(adv("Top"), true, {1, 0.3f}, 0);
    auto* trigger = find<TriggerCollisionAdv>(root, "Plate");
    eng::LogCapture log(engine().log);
    advance(0.1f);
    EXPECT_FLOAT_EQ(trigger->widthHeight, 2.0f);
    EXPECT_FLOAT_EQ(trigger->heightWidth, 0.5f);
    EXPECT_TRUE(log.contains("Hit From Top"));
    EXPECT_EQ(probe->hits.size(), 1u);
    // The ratios were taken at start: resizing the plate later changes nothing.
    root->transform().find("Plate")->setLocalScale({1, 3, 1});
    advance(0.1f);
    EXPECT_FLOAT_EQ(trigger->widthHeight, 2.0f);
}

TEST_F(ContactTriggersTest, CollisionFiresOncePerContactBeginningAndExitWhenItEnds) {
    build(R"({ "type": "TriggerCollision", "triggerLayer": ["Player"], "m_voidEvent": [ { "call": "#P:TriggerProbe.Hit" } ] },
             { "type": "TriggerCollisionExit", "triggerLayer": "Player", "m_voidEvent": [ { "call": "#P:TriggerProbe.Hit" } ] })",
          false, {0, 1.5f}, 1);
    auto* enter = find<TriggerCollision>(root, "Plate");
    auto* exit = find<TriggerCollisionExit>(root, "Plate");
    eng::LogCapture log(engine().log);
    advance(2.0f);  // lands and stands still
    EXPECT_EQ(enter->triggerCount, 1);
    EXPECT_EQ(exit->triggerCount, 0);
    EXPECT_TRUE(log.contains("[error] Collision2D Hero"));
    hero->gravityScale = 0;
    hero->setVelocity({0, 5});
    advance(0.5f);
    EXPECT_EQ(exit->triggerCount, 1);
    EXPECT_TRUE(log.contains("[error] collision exit 2d Hero"));
    EXPECT_EQ(probe->hits.size(), 2u);
}

TEST_F(ContactTriggersTest, AnEmptyLayerMaskNeverFires) {
    build(R"({ "type": "TriggerCollision", "m_voidEvent": [ { "call": "#P:TriggerProbe.Hit" } ] })", true, {0, 0.2f}, 0);
    eng::LogCapture log(engine().log);
    advance(0.5f);
    EXPECT_TRUE(log.contains("[error] collider2d Hero"));
    EXPECT_TRUE(probe->hits.empty());
}

}  // namespace
}  // namespace game::test
