#include "engine/render/Camera.h"
#include "engine/host/EngineContext.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"

#include <gtest/gtest.h>

#include "tests/engine/support/EngineFixture.h"

namespace eng {
namespace {

class CameraTest : public test::EngineFixture {
protected:
    Camera* makeCamera(glm::vec3 position, float size, float roll = 0) {
        GameObject* o = GameObject::Create(world(), "Camera");
        o->transform().setPosition(position);
        o->transform().setEulerAngles({0, 0, roll});
        auto* cam = o->AddComponent<Camera>();
        cam->orthographicSize = size;
        return cam;
    }
};

void expectNear(glm::vec2 actual, glm::vec2 expected, float tolerance = 1e-3f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
}

TEST_F(CameraTest, SizeIsHalfTheVisibleHeightAndScreenYPointsDown) {
    Camera* cam = makeCamera({2, 1, -10}, 5);
    const glm::vec2 screen(1000, 500);  // 50 pixels per unit
    expectNear(glm::vec2(cam->WorldToScreenPoint({2, 1, 0}, screen)), {500, 250});
    // One unit right and one up from the centre: 500 + 50 across, and 250 - 50 down, as screen y
    // grows downwards.
    expectNear(glm::vec2(cam->WorldToScreenPoint({3, 2, 0}, screen)), {550, 200});
    expectNear(glm::vec2(cam->WorldToScreenPoint({2, 6, 0}, screen)), {500, 0});  // top edge
    const glm::vec3 topLeft = cam->ScreenToWorldPoint({0, 0}, screen);
    EXPECT_NEAR(topLeft.x, 2 - 10, 1e-4f);  // aspect 2: ten units each side
    EXPECT_NEAR(topLeft.y, 6, 1e-4f);
    EXPECT_NEAR(cam->WorldToScreenPoint({2, 1, 0}, screen).z, 10, 1e-5f);  // depth in front of the camera
}

TEST_F(CameraTest, RolledCameraTurnsTheWorldTheOtherWayOnScreen) {
    Camera* cam = makeCamera({0, 0, -10}, 5, 90);
    const glm::vec2 screen(1000, 1000);  // 100 pixels per unit
    // The camera's right is the world's up, so a point above it shows to the right of centre.
    expectNear(glm::vec2(cam->WorldToScreenPoint({0, 1, 0}, screen)), {600, 500});
    // With a roll of 90 the camera's up is the world's -x, so a point at +x lands below the
    // centre: 500 + 100.
    expectNear(glm::vec2(cam->WorldToScreenPoint({1, 0, 0}, screen)), {500, 600});
    EXPECT_NEAR(cam->roll(), 90, 1e-3f);
}

TEST_F(CameraTest, ScreenToWorldUndoesWorldToScreen) {
    struct Case {
        glm::vec3 position;
        float size, roll;
        glm::vec2 screen;
    };
    const Case cases[] = {
        {{0, 0, -10}, 5, 0, {1920, 1080}},
        {{3.5f, -2, -10}, 7.5f, 30, {1280, 720}},
        {{-8, 4, -10}, 9, 180, {1024, 768}},
        {{1, 1, -10}, 5, 275, {1080, 1920}},
    };
    const glm::vec3 points[] = {{0, 0, 0}, {4, -3, 0}, {-7.25f, 2.5f, 0}, {12, 9, 0}};
    for (const Case& c : cases) {
        Camera* cam = makeCamera(c.position, c.size, c.roll);
        for (glm::vec3 p : points) {
            const glm::vec3 s = cam->WorldToScreenPoint(p, c.screen);
            const glm::vec3 back = cam->ScreenToWorldPoint(glm::vec2(s), c.screen);
            expectNear(glm::vec2(back), glm::vec2(p), 1e-3f);
        }
        GameObject::Destroy(&cam->gameObject());
        engine().world.flushDestroyed();
    }
}

TEST_F(CameraTest, ViewBoundsFollowAspectAndRoll) {
    Camera* cam = makeCamera({1, 2, -10}, 5);
    WorldBounds b = cam->viewWorldBounds({1600, 900});
    expectNear(b.min, {1 - 5 * 16.0f / 9.0f, -3});
    expectNear(b.max, {1 + 5 * 16.0f / 9.0f, 7});
    // A quarter turn swaps the half extents: 5 x 16 / 9, about 8.89, moves from x to y, and 5
    // moves from y to x.
    cam->transform().setEulerAngles({0, 0, 90});
    b = cam->viewWorldBounds({1600, 900});
    expectNear(b.min, {1 - 5, 2 - 5 * 16.0f / 9.0f});
    expectNear(b.max, {1 + 5, 2 + 5 * 16.0f / 9.0f});
}

TEST_F(CameraTest, MainIsTheFirstEnabledCameraOnAnActiveObject) {
    EXPECT_EQ(Camera::main(engine().world), nullptr);
    Camera* off = makeCamera({}, 5);
    off->gameObject().SetActive(false);
    Camera* disabled = makeCamera({}, 5);
    disabled->setEnabled(false);
    Camera* live = makeCamera({}, 5);
    EXPECT_EQ(Camera::main(engine().world), live);
    off->gameObject().SetActive(true);
    EXPECT_EQ(Camera::main(engine().world), off);
}

}  // namespace
}  // namespace eng
