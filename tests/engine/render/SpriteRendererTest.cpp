#include "engine/render/SpriteRenderer.h"
#include "engine/host/EngineContext.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/io/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/NullRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "tests/engine/support/EngineFixture.h"

namespace eng {
namespace {

// Camera at the origin, 1000 x 1000 pixels, 100 pixels per unit: world (x, y) -> (500 + 100x, 500 - 100y).
CameraView testView() {
    CameraView v;
    v.screenSize = {1000, 1000};
    v.pixelsPerUnit = 100;
    return v;
}

class SpriteRendererTest : public test::EngineFixture {
protected:
    SpriteRenderer* makeSprite(glm::vec3 euler = {}, glm::vec3 position = {}) {
        GameObject* o = GameObject::Create(world(), "Sprite");
        o->transform().setPosition(position);
        o->transform().setEulerAngles(euler);
        return o->AddComponent<SpriteRenderer>();
    }
    std::vector<SpriteQuad> quads(const SpriteRenderer& s, glm::ivec2 px) {
        std::vector<SpriteQuad> out;
        s.buildQuads(testView(), px, out);
        return out;
    }
};

// Screen position of the quad corner showing texture coordinate `uv`.
glm::vec2 cornerAt(const SpriteQuad& q, glm::vec2 uv) {
    for (const QuadVertex& v : q.corners)
        if (glm::length(v.uv - uv) < 1e-5f) return v.position;
    ADD_FAILURE() << "no corner with uv " << uv.x << "," << uv.y;
    return {};
}

TEST_F(SpriteRendererTest, PictureCornersFollowRotationFlipsAndTheHalfTurnAboutY) {
    // A 128 x 64 picture (1 x 0.5 units): where do its top-left (uv 0,0) and bottom-right (uv 1,1) land?
    struct Case {
        const char* name;
        glm::vec3 euler;
        bool flipX, flipY;
        glm::vec2 topLeft, bottomRight;
    };
    const Case cases[] = {
        {"plain", {0, 0, 0}, false, false, {450, 475}, {550, 525}},
        {"quarter turn", {0, 0, 90}, false, false, {475, 550}, {525, 450}},
        {"flipX", {0, 0, 0}, true, false, {550, 475}, {450, 525}},
        {"flipY", {0, 0, 0}, false, true, {450, 525}, {550, 475}},
        {"half turn about y mirrors", {0, 180, 0}, false, false, {550, 475}, {450, 525}},
        {"half turn about y and flipX cancel", {0, 180, 0}, true, false, {450, 475}, {550, 525}},
        {"half turn about z", {0, 0, 180}, false, false, {550, 525}, {450, 475}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SpriteRenderer* s = makeSprite(c.euler);
        s->flipX = c.flipX;
        s->flipY = c.flipY;
        auto q = quads(*s, {128, 64});
        ASSERT_EQ(q.size(), 1u);
        const glm::vec2 tl = cornerAt(q[0], {0, 0}), br = cornerAt(q[0], {1, 1});
        EXPECT_NEAR(tl.x, c.topLeft.x, 1e-3f);
        EXPECT_NEAR(tl.y, c.topLeft.y, 1e-3f);
        EXPECT_NEAR(br.x, c.bottomRight.x, 1e-3f);
        EXPECT_NEAR(br.y, c.bottomRight.y, 1e-3f);
    }
}

TEST_F(SpriteRendererTest, ScaleAndParentMoveTheQuad) {
    GameObject* parent = GameObject::Create(world(), "Parent");
    parent->transform().setPosition({1, 1, 0});
    parent->transform().setLocalScale({2, 2, 1});
    SpriteRenderer* s = makeSprite();
    s->transform().setParent(&parent->transform(), false);
    s->transform().setLocalPosition({0.5f, 0, 0});
    auto q = quads(*s, {128, 128});
    ASSERT_EQ(q.size(), 1u);
    // Centre at world (2, 1), two units wide.
    EXPECT_NEAR(cornerAt(q[0], {0, 0}).x, 600, 1e-3f);
    EXPECT_NEAR(cornerAt(q[0], {0, 0}).y, 300, 1e-3f);
    EXPECT_NEAR(cornerAt(q[0], {1, 1}).x, 800, 1e-3f);
}

TEST_F(SpriteRendererTest, TiledQuadsCoverTheSizeAndNeverLeaveTheTexture) {
    for (bool flip : {false, true}) {
        SpriteRenderer* s = makeSprite({0, 0, 30});
        s->drawMode = SpriteDrawMode::Tiled;
        s->size = {2.5f, 1.25f};
        s->flipX = flip;
        auto q = quads(*s, {128, 128});
        ASSERT_EQ(q.size(), 6u);  // 3 columns (the last half a tile) x 2 rows (the last a quarter)
        float area = 0;
        bool sawHalfTile = false;
        for (const SpriteQuad& quad : q) {
            for (const QuadVertex& v : quad.corners) {
                EXPECT_GE(v.uv.x, 0.0f);
                EXPECT_LE(v.uv.x, 1.0f);
                EXPECT_GE(v.uv.y, 0.0f);
                EXPECT_LE(v.uv.y, 1.0f);
            }
            const glm::vec2 a = quad.corners[1].position - quad.corners[0].position;
            const glm::vec2 b = quad.corners[3].position - quad.corners[0].position;
            area += std::abs(a.x * b.y - a.y * b.x);
            sawHalfTile = sawHalfTile || std::abs(quad.corners[1].uv.x - 0.5f) < 1e-4f;
        }
        EXPECT_NEAR(area, 250.0f * 125.0f, 1.0f);
        EXPECT_TRUE(sawHalfTile);
    }
}

// A backdrop tiled far past the output: the tiles wholly off it are left out, and every tile
// that reaches it, even by a corner, is kept, however the object is turned, mirrored or scaled.
TEST_F(SpriteRendererTest, TilesOffTheOutputAreLeftOutAndEveryOtherIsKept) {
    struct Case {
        const char* name;
        glm::vec3 euler, position;
        float scale;
        bool flipX;
    };
    const Case cases[] = {
        {"upright", {0, 0, 0}, {0, 0, 0}, 1, false},
        {"turned 30 degrees", {0, 0, 30}, {1, -2, 0}, 1, false},
        {"half turn about y", {0, 180, 0}, {-3, 1, 0}, 1, false},
        {"flipped and scaled", {0, 0, -75}, {2, 2, 0}, 0.6f, true},
    };
    const PixelRect output{{0, 0}, {1000, 1000}};
    // Whether the quad and the output overlap: no axis of either separates them.
    auto onOutput = [&](const SpriteQuad& q) {
        const glm::vec2 box[4] = {output.min, {output.max().x, output.min.y}, output.max(), {output.min.x, output.max().y}};
        const glm::vec2 e0 = q.corners[1].position - q.corners[0].position, e1 = q.corners[3].position - q.corners[0].position;
        const glm::vec2 axes[4] = {{1, 0}, {0, 1}, {-e0.y, e0.x}, {-e1.y, e1.x}};
        for (glm::vec2 axis : axes) {
            float qLo = INFINITY, qHi = -INFINITY, bLo = INFINITY, bHi = -INFINITY;
            for (const QuadVertex& v : q.corners) qLo = std::min(qLo, glm::dot(axis, v.position)), qHi = std::max(qHi, glm::dot(axis, v.position));
            for (glm::vec2 p : box) bLo = std::min(bLo, glm::dot(axis, p)), bHi = std::max(bHi, glm::dot(axis, p));
            if (qHi <= bLo || bHi <= qLo) return false;
        }
        return true;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SpriteRenderer* s = makeSprite(c.euler, c.position);
        s->transform().setLocalScale(glm::vec3(c.scale));
        s->drawMode = SpriteDrawMode::Tiled;
        s->size = {60, 40};  // 6,000 by 4,000 pixels at 100 a unit: far past the output all round
        s->flipX = c.flipX;
        std::vector<SpriteQuad> all, kept;
        s->buildQuads(testView(), {128, 128}, all);
        s->buildQuads(testView(), {128, 128}, kept, &output);
        size_t reaching = 0;
        for (const SpriteQuad& q : all) {
            if (!onOutput(q)) continue;
            ++reaching;
            const bool found = std::any_of(kept.begin(), kept.end(), [&](const SpriteQuad& k) {
                for (int i = 0; i < 4; ++i)
                    if (glm::length(k.corners[i].position - q.corners[i].position) > 1e-3f || k.corners[i].uv != q.corners[i].uv) return false;
                return true;
            });
            EXPECT_TRUE(found);
        }
        EXPECT_GT(reaching, 50u);
        EXPECT_LT(kept.size(), all.size() / 4);
    }
}

TEST_F(SpriteRendererTest, SlicedKeepsBordersAtTheirPixelSize) {
    SpriteRenderer* s = makeSprite();
    s->drawMode = SpriteDrawMode::Sliced;
    s->size = {4, 2};
    s->border = {32, 32, 32, 32};  // a quarter unit each side
    auto q = quads(*s, {128, 128});
    ASSERT_EQ(q.size(), 9u);
    // The top-left patch is a quarter unit square showing the picture's top-left quarter.
    EXPECT_NEAR(cornerAt(q[2], {0, 0}).x, 300, 1e-3f);
    EXPECT_NEAR(cornerAt(q[2], {0.25f, 0.25f}).x, 325, 1e-3f);
    EXPECT_NEAR(cornerAt(q[2], {0.25f, 0.25f}).y, 425, 1e-3f);
}

TEST_F(SpriteRendererTest, SizeComesFromThePictureAndAMissingOneShowsThePlaceholder) {
    engine().installRenderer(std::make_unique<NullRenderer>());
    SpriteRenderer* key = makeSprite();
    key->sprite = "Sprites/World/key";
    EXPECT_EQ(key->worldSize(), glm::vec2(1, 0.5f));
    key->size = {3, 2};
    EXPECT_EQ(key->worldSize(), glm::vec2(3, 2));

    LogCapture log(engine().log);
    SpriteRenderer* missing = makeSprite();
    missing->sprite = "Sprites/World/no_such_picture";
    EXPECT_EQ(missing->worldSize(), glm::vec2(1, 1));
    SpriteRenderer* again = makeSprite();
    again->sprite = "Sprites/World/no_such_picture";
    again->worldSize();
    EXPECT_EQ(std::count_if(log.lines().begin(), log.lines().end(),
                            [](const std::string& l) { return l.find("no_such_picture") != std::string::npos; }),
              1);
    engine().installRenderer(nullptr);
}

TEST_F(SpriteRendererTest, AlphaAndColourAreWhatTweensDrive) {
    SpriteRenderer* s = makeSprite();
    s->setColor({1, 0, 0, 1});
    s->setAlpha(0.25f);
    EXPECT_EQ(s->color(), glm::vec4(1, 0, 0, 0.25f));
}

}  // namespace
}  // namespace eng
