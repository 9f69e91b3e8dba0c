#include <gtest/gtest.h>
#include "engine/host/EngineContext.h"

#include <memory>

#include "engine/host/Frame.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Loader.h"
#include "game/player/GameCamera.h"
#include "tests/engine/support/EngineFixture.h"

namespace game::test {
namespace {

struct ScreenCase {
    GameOrientation orientation;
    int width, height;
    // The expected CameraSize, half the height of the view in world units. It is only compared
    // against; cameraFor does not read it.
    float size;
};

class GameCameraSizeTest : public eng::test::EngineFixture, public ::testing::WithParamInterface<ScreenCase> {
protected:
    void TearDown() override {
        engine().installRenderer(std::make_unique<eng::NullRenderer>());
        EngineFixture::TearDown();
    }
};

GameCamera* cameraFor(eng::EngineContext& ctx, const ScreenCase& c) {
    ctx.installRenderer(std::make_unique<eng::NullRenderer>(glm::ivec2(c.width, c.height)));
    eng::GameObject* o = ctx.loader.instantiate("Prefab/GameCamera");
    EXPECT_NE(o, nullptr);
    GameCamera* camera = o->GetComponent<GameCamera>();
    camera->gameOrientation = c.orientation;
    ctx.frame.run(0.02f);  // start fits the size
    return camera;
}

TEST_P(GameCameraSizeTest, FitsTheSizeToTheScreen) {
    GameCamera* camera = cameraFor(engine(), GetParam());
    EXPECT_NEAR(camera->CameraSize(), GetParam().size, 0.01f);
    EXPECT_FLOAT_EQ(camera->curCamera->orthographicSize, camera->CameraSize());
}

// Landscape sizes fall from 9 at a width/height ratio of 1.334 to 5 at 1.77: 1920 x 1200 is 1.6,
// giving 9 - 0.266 / 0.436 x 4, about 6.56. Wider screens stay at 5. In the last two cases half
// the width is held at 9 x 4 / 3 = 12, so the size is 12 divided by the ratio.
INSTANTIATE_TEST_SUITE_P(
    Screens, GameCameraSizeTest,
    ::testing::Values(ScreenCase{GameOrientation::Landscape, 1920, 1080, 5.0f},
                      ScreenCase{GameOrientation::Landscape, 1024, 768, 9.0f},
                      ScreenCase{GameOrientation::Landscape, 2400, 1080, 5.0f},
                      ScreenCase{GameOrientation::Landscape, 1920, 1200, 9.0f - (1.6f - 1.334f) / (1.77f - 1.334f) * 4.0f},
                      ScreenCase{GameOrientation::Portrait, 1080, 1920, 9.0f},
                      ScreenCase{GameOrientation::Portrait, 1080, 1600, 9.0f - (1600.0f / 1080.0f - 1.334f) / 0.436f * 4.0f},
                      ScreenCase{GameOrientation::Portrait, 1080, 1350, 5.0f},
                      // A landscape game in a portrait window keeps the 4:3 width in view.
                      ScreenCase{GameOrientation::Landscape, 720, 1280, 9.0f * 4 / 3 / (720.0f / 1280.0f)},
                      ScreenCase{GameOrientation::Landscape, 1000, 1000, 12.0f}));

using GameCameraEdgeTest = GameCameraSizeTest;

TEST_F(GameCameraEdgeTest, EdgeMidpointsLieOnTheVisibleBorder) {
    GameCamera* camera = cameraFor(engine(), {GameOrientation::Landscape, 1920, 1080, 5});
    // Size 5 at 16:9: half a height of 5 and half a width of 5 x 16 / 9, ten units in front.
    EXPECT_NEAR(camera->BorderLeftX(), -5.0f * 16 / 9, 1e-3f);
    EXPECT_NEAR(camera->BorderRightX(), 5.0f * 16 / 9, 1e-3f);
    EXPECT_NEAR(camera->BorderTopY(), 5.0f, 1e-3f);
    EXPECT_NEAR(camera->BorderBottomY(), -5.0f, 1e-3f);
    EXPECT_NEAR(camera->GetLeftCenterPos().z, 0.0f, 1e-4f);
    camera->curCamera->transform().setPosition({3, 1, -10});
    EXPECT_NEAR(camera->BorderLeftX(), 3 - 5.0f * 16 / 9, 1e-3f);
}

// The window changes shape: the next frame's camera is refitted before anything is drawn, and the
// scale a level put on the base size is kept.
TEST_F(GameCameraEdgeTest, AResizedWindowRefitsTheCameraInTheSameFrame) {
    GameCamera* camera = cameraFor(engine(), {GameOrientation::Landscape, 1920, 1080, 5});
    camera->curCamera->orthographicSize = 2 * camera->CameraSize();  // a level's CameraSizeMultiply
    engine().installRenderer(std::make_unique<eng::NullRenderer>(glm::ivec2(800, 600)));
    engine().frame.run(0.02f);
    EXPECT_NEAR(camera->CameraSize(), 9.0f, 1e-4f);
    EXPECT_NEAR(camera->curCamera->orthographicSize, 18.0f, 1e-4f);
    EXPECT_NEAR(camera->rightCenterPos.x, 18.0f * 800 / 600, 1e-2f) << "the edges follow too";
}

}  // namespace
}  // namespace game::test
