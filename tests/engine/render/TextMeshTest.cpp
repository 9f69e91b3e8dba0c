#include "engine/render/TextMesh.h"

#include <gtest/gtest.h>

#include "engine/render/Camera.h"
#include "engine/render/NullRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "tests/engine/support/EngineFixture.h"

namespace eng {
namespace {

class TextMeshTest : public test::EngineFixture {
protected:
    TextMesh* makeText(glm::vec3 position, TextAnchor anchor, TextAlign align) {
        GameObject* o = GameObject::Create(world(), "Text");
        o->transform().setPosition(position);
        auto* t = o->AddComponent<TextMesh>();
        t->text = "Level 1 关卡";
        t->characterSize = 0.5f;
        t->anchor = anchor;
        t->alignment = align;
        return t;
    }
    CameraView view(float roll = 0) {
        GameObject* o = GameObject::Create(world(), "Camera");
        o->transform().setEulerAngles({0, 0, roll});
        return o->AddComponent<Camera>()->view({1000, 1000});  // 100 pixels per unit
    }
    NullRenderer renderer_;
};

TEST_F(TextMeshTest, AnchorAndAlignmentPlaceTheBlockAroundThePosition) {
    const CameraView v = view();
    TextStyle probe;
    probe.pixelSize = 50;
    const glm::vec2 block = renderer_.measureText("Level 1 关卡", probe);
    ASSERT_GT(block.x, 0);
    struct Case {
        TextAnchor anchor;
        TextAlign align;
        glm::vec2 origin;  // relative to the position's pixel (600, 400)
    };
    const Case cases[] = {
        {TextAnchor::UpperLeft, TextAlign::Left, {0, 0}},
        {TextAnchor::MiddleCenter, TextAlign::Center, {0, -block.y / 2}},
        {TextAnchor::MiddleCenter, TextAlign::Left, {-block.x / 2, -block.y / 2}},
        {TextAnchor::LowerRight, TextAlign::Right, {0, -block.y}},
        {TextAnchor::LowerRight, TextAlign::Left, {-block.x, -block.y}},
    };
    for (const Case& c : cases) {
        TextMesh* t = makeText({1, 1, 0}, c.anchor, c.align);
        const TextMesh::Placement p = t->placement(renderer_, v);
        EXPECT_FLOAT_EQ(p.style.pixelSize, 50);
        EXPECT_NEAR(p.origin.x, 600 + c.origin.x, 1e-3f);
        EXPECT_NEAR(p.origin.y, 400 + c.origin.y, 1e-3f);
        EXPECT_EQ(p.angleDegrees, 0);
    }
}

TEST_F(TextMeshTest, TextTurnsWithItsObjectAndAgainstTheCameraRoll) {
    TextMesh* t = makeText({0, 0, 0}, TextAnchor::UpperLeft, TextAlign::Left);
    t->transform().setEulerAngles({0, 0, 30});
    EXPECT_NEAR(t->placement(renderer_, view()).angleDegrees, -30, 1e-3f);
    EXPECT_NEAR(t->placement(renderer_, view(30)).angleDegrees, 0, 1e-3f);  // turned with the camera: upright
    t->transform().setLocalScale({2, 2, 1});
    EXPECT_FLOAT_EQ(t->placement(renderer_, view(30)).style.pixelSize, 100);
}

}  // namespace
}  // namespace eng
