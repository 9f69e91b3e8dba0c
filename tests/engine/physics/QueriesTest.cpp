#include "PhysicsTestFixture.h"
#include "engine/host/EngineContext.h"
#include "engine/physics/PolygonCollider2D.h"

namespace eng::test {
namespace {

using Queries = PhysicsTest;
constexpr int kPlayer = 8, kGround = 9, kIgnoreRaycast = 2;
// Turns a layer number into its mask bit: layer 9 gives 1 << 9 = 512. Masks for several layers are
// joined with |.
constexpr uint32_t bit(int layer) { return 1u << layer; }

struct MaskCase {
    const char* what;
    glm::vec2 center;
    float radius;
    uint32_t mask;
    std::vector<std::string> expected;  // in creation order
};
void PrintTo(const MaskCase& c, std::ostream* os) { *os << c.what; }

class OverlapMask : public PhysicsTest, public ::testing::WithParamInterface<MaskCase> {};

TEST_P(OverlapMask, FindsOnlyCollidersOnTheMaskedLayers) {
    GameObject* ground = wall("Ground", {0, 0}, {4, 1});
    ground->setLayer(kGround);
    GameObject* hero = dynamicBox("Hero", {0, 0.9f}, {1, 1});
    hero->setLayer(kPlayer);
    hero->GetComponent<Rigidbody2D>()->gravityScale = 0;
    GameObject* hidden = wall("Hidden", {0, 0}, {1, 1});
    hidden->setLayer(kIgnoreRaycast);
    const MaskCase& c = GetParam();

    std::vector<std::string> names;
    for (Collider2D* col : engine().physics.OverlapCircleAll(c.center, c.radius, c.mask)) names.push_back(col->gameObject().name());
    EXPECT_EQ(names, c.expected) << c.what;
    // The form that fills a list the caller keeps: the same answers, whatever the list held before.
    std::vector<Collider2D*> kept{hidden->GetComponent<BoxCollider2D>(), nullptr};
    engine().physics.OverlapCircleAll(c.center, c.radius, kept, c.mask);
    EXPECT_EQ(kept, engine().physics.OverlapCircleAll(c.center, c.radius, c.mask)) << c.what;
    Collider2D* first = engine().physics.OverlapCircle(c.center, c.radius, c.mask);
    if (c.expected.empty()) EXPECT_EQ(first, nullptr) << c.what;
    else EXPECT_EQ(first ? first->gameObject().name() : "", c.expected.front()) << c.what;
}

// The last case misses by a small margin: a circle of radius 0.2 at y = -0.75 reaches up to -0.55,
// while the boxes end at -0.5. Probes at the origin reach only y = 0.1 and so stay clear of Hero.
INSTANTIATE_TEST_SUITE_P(
    Masks, OverlapMask,
    ::testing::Values(MaskCase{"ground probe at the feet", {0, 0.45f}, 0.1f, bit(kGround), {"Ground"}},
                      MaskCase{"both layers", {0, 0.45f}, 0.1f, bit(kGround) | bit(kPlayer), {"Ground", "Hero"}},
                      MaskCase{"player only", {0, 0.45f}, 0.1f, bit(kPlayer), {"Hero"}},
                      MaskCase{"empty mask", {0, 0.45f}, 0.1f, 0u, {}},
                      MaskCase{"default layers skip Ignore Raycast", {0, 0}, 0.1f, Physics2D::kDefaultRaycastLayers, {"Ground"}},
                      MaskCase{"every layer", {0, 0}, 0.1f, Physics2D::kAllLayers, {"Ground", "Hidden"}},
                      MaskCase{"nothing there", {5, 5}, 0.5f, Physics2D::kAllLayers, {}},
                      MaskCase{"just out of reach", {0, -0.75f}, 0.2f, Physics2D::kAllLayers, {}}));

TEST_F(Queries, PointQueriesAndRunTimeChanges) {
    GameObject* ground = wall("Ground", {0, 0}, {4, 1});
    ground->setLayer(kGround);
    GameObject* coin = GameObject::Create(world(), "Coin");
    coin->transform().setPosition({3, 3, 0});
    coin->AddComponent<CircleCollider2D>()->radius = 0.5f;
    coin->GetComponent<CircleCollider2D>()->isTrigger = true;

    EXPECT_EQ(engine().physics.OverlapPoint({1.9f, 0.4f}), ground->GetComponent<BoxCollider2D>());
    EXPECT_EQ(engine().physics.OverlapPoint({2.1f, 0.4f}), nullptr);
    EXPECT_EQ(engine().physics.OverlapPoint({3.3f, 3.3f}), coin->GetComponent<CircleCollider2D>()) << "triggers answer queries";
    EXPECT_EQ(engine().physics.OverlapPoint({3.4f, 3.4f}), nullptr) << "outside the circle, inside its box";
    EXPECT_EQ(engine().physics.OverlapPoint({0, 0}, bit(kPlayer)), nullptr);

    ground->setLayer(kPlayer);  // layers change from level data at run time
    EXPECT_EQ(engine().physics.OverlapPoint({0, 0}, bit(kPlayer)), ground->GetComponent<BoxCollider2D>());
    EXPECT_EQ(engine().physics.OverlapPoint({0, 0}, bit(kGround)), nullptr);

    std::vector<Collider2D*> kept;
    engine().physics.OverlapPointAll({0, 0}, kept, bit(kPlayer));
    EXPECT_EQ(kept, std::vector<Collider2D*>{ground->GetComponent<BoxCollider2D>()});

    ground->GetComponent<BoxCollider2D>()->setEnabled(false);
    EXPECT_TRUE(engine().physics.OverlapPointAll({0, 0}, Physics2D::kAllLayers).empty());
    engine().physics.OverlapPointAll({0, 0}, kept, Physics2D::kAllLayers);
    EXPECT_TRUE(kept.empty()) << "the kept list is emptied first";
    EXPECT_FALSE(ground->GetComponent<BoxCollider2D>()->OverlapPoint({0, 0}));

    ground->GetComponent<BoxCollider2D>()->setEnabled(true);
    ground->transform().setPosition({10, 0, 0});  // code moves the object: queries see the new place
    EXPECT_EQ(engine().physics.OverlapPoint({0, 0}, Physics2D::kAllLayers), nullptr);
    EXPECT_TRUE(ground->GetComponent<BoxCollider2D>()->OverlapPoint({11.5f, 0.4f}));
}

TEST_F(Queries, LayerMatrixDecidesWhatCollides) {
    GameObject* floor = wall("Floor", {0, 0}, {10, 1});
    floor->setLayer(kGround);
    GameObject* a = dynamicBox("A", {-2, 1.5f});
    GameObject* b = dynamicBox("B", {2, 1.5f});
    a->setLayer(kPlayer);
    b->setLayer(kPlayer);
    engine().physics.setLayerCollision(kPlayer, kGround, false);
    EXPECT_FALSE(engine().physics.layersCollide(kGround, kPlayer)) << "the matrix is symmetric";
    frames(40);
    EXPECT_LT(at(a).y, -1.0f);
    EXPECT_LT(at(b).y, -1.0f);

    clean();
    floor = wall("Floor", {0, 0}, {10, 1});
    floor->setLayer(kGround);
    a = dynamicBox("A", {0, 1.5f});
    a->setLayer(kPlayer);
    frames(40);
    ASSERT_NEAR(at(a).y, 1.0f, 0.03f);
    a->setLayer(kIgnoreRaycast);  // still collides: every pair does by default
    frames(10);
    EXPECT_NEAR(at(a).y, 1.0f, 0.03f);
    engine().physics.setLayerCollision(kIgnoreRaycast, kGround, false);  // a resting body drops at once
    frames(40);
    EXPECT_LT(at(a).y, -1.0f);
}

struct BoundsCase {
    const char* what;
    int shape;  // 0 box, 1 circle, 2 polygon
    glm::vec3 scale;
    glm::vec2 offset;
    // Expected bounds in world space, with the object standing at (1, 2).
    glm::vec2 center, size;
};
void PrintTo(const BoundsCase& c, std::ostream* os) { *os << c.what; }

class ColliderBounds : public PhysicsTest, public ::testing::WithParamInterface<BoundsCase> {};

TEST_P(ColliderBounds, ScaleOfTheObjectMultipliesTheShape) {
    const BoundsCase& c = GetParam();
    GameObject* o = GameObject::Create(world(), "Thing");
    o->transform().setPosition({1, 2, 0});
    o->transform().setLocalScale(c.scale);
    Collider2D* col = nullptr;
    if (c.shape == 0) col = o->AddComponent<BoxCollider2D>(), static_cast<BoxCollider2D*>(col)->size = {2, 1};
    if (c.shape == 1) col = o->AddComponent<CircleCollider2D>(), static_cast<CircleCollider2D*>(col)->radius = 0.5f;
    if (c.shape == 2) col = o->AddComponent<PolygonCollider2D>(),
                      static_cast<PolygonCollider2D*>(col)->points = {{0, 0}, {2, 0}, {2, 2}, {1, 1}, {0, 2}};  // a V
    col->offset = c.offset;
    const Bounds b = col->bounds();
    EXPECT_NEAR(b.center.x, c.center.x, 1e-4f) << c.what;
    EXPECT_NEAR(b.center.y, c.center.y, 1e-4f) << c.what;
    EXPECT_NEAR(b.size.x, c.size.x, 1e-4f) << c.what;
    EXPECT_NEAR(b.size.y, c.size.y, 1e-4f) << c.what;
    // The physics shape agrees with the bounds: a point just inside each side is found.
    EXPECT_TRUE(col->OverlapPoint({b.max().x - 0.02f, b.center.y + (c.shape == 2 ? b.extents().y * 0.9f : 0)})) << c.what;
    EXPECT_FALSE(col->OverlapPoint({b.max().x + 0.05f, b.center.y})) << c.what;
}

// The offset is scaled along with the shape. For the scaled box, x is 1 + 0.5 * 2 = 2 and the size
// is (2 * 2, 1 * 3). The flipped box moves its centre to 2 - 0.5 = 1.5 but keeps a positive size.
// The circle uses the larger factor for both axes: 0.5 * 3 = 1.5 radius, 3 across. The scaled
// polygon covers x from 1 to 2 and y from 2 to 6.
INSTANTIATE_TEST_SUITE_P(
    Shapes, ColliderBounds,
    ::testing::Values(BoundsCase{"box", 0, {1, 1, 1}, {0, 0}, {1, 2}, {2, 1}},
                      BoundsCase{"scaled box with offset", 0, {2, 3, 1}, {0.5f, 0}, {2, 2}, {4, 3}},
                      BoundsCase{"box flipped upside down", 0, {1, -1, 1}, {0, 0.5f}, {1, 1.5f}, {2, 1}},
                      BoundsCase{"circle takes the larger axis", 1, {1, 3, 1}, {0, 0}, {1, 2}, {3, 3}},
                      BoundsCase{"concave polygon", 2, {1, 1, 1}, {-1, -1}, {1, 2}, {2, 2}},
                      BoundsCase{"scaled polygon", 2, {0.5f, 2, 1}, {0, 0}, {1.5f, 4}, {1, 4}}));

TEST_F(Queries, ConcavePolygonHasItsNotch) {
    GameObject* o = GameObject::Create(world(), "V");
    o->AddComponent<PolygonCollider2D>()->points = {{0, 0}, {2, 0}, {2, 2}, {1, 1}, {0, 2}};
    EXPECT_TRUE(engine().physics.OverlapPoint({0.2f, 1.8f}));
    EXPECT_TRUE(engine().physics.OverlapPoint({1.8f, 1.8f}));
    EXPECT_FALSE(engine().physics.OverlapPoint({1.0f, 1.6f})) << "the notch of the V is empty";
}

}  // namespace
}  // namespace eng::test
