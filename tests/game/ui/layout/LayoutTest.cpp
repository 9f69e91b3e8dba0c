#include "engine/host/Platform.h"
#include "engine/host/EngineContext.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIText.h"
#include "game/core/LoadingPanel.h"
#include "game/ui/layout/BackgroundFitter.h"
#include "game/ui/layout/ScreenShot.h"
#include "game/ui/layout/UICanvasScaler.h"
#include "tests/game/ui/framework/UIFrameworkFixture.h"

namespace game::test {
namespace {

TEST(UICanvasScalerTest, ElongatedScreensMatchTheShortSideSquarerOnesTheLongSide) {
    // A match of 0 scales by width and 1 by height; -1 stands for a square screen, where neither
    // is chosen.
    struct Case { glm::ivec2 screen; float match; };
    const Case cases[] = {
        {{1080, 2340}, 0},  // portrait 2.17: width
        {{1536, 2048}, 1},  // portrait 1.33: height
        {{1920, 1080}, 0},  // landscape 1.7777..., just below 1.778: width
        {{2340, 1080}, 1},  // landscape 2.17: height
        {{1280, 720}, 0},
        {{1000, 1000}, -1},  // square: left as it is
    };
    // The long side divided by the short side is held against 1.778: 2340 / 1080 is about 2.17 and
    // counts as elongated, 2048 / 1536 is about 1.33 and does not. Exact comparison of the floats
    // works because the results are whole numbers.
    for (const Case& c : cases)
        EXPECT_EQ(UICanvasScaler::matchFor(c.screen, 1.778f), c.match) << c.screen.x << "x" << c.screen.y;
}

class LayoutTest : public UIFrameworkFixture {};

TEST_F(LayoutTest, CanvasScalerFollowsTheWindowWhenItChangesShape) {
    engine().platform.setScreenSize({1280, 720});
    canvasObject->AddComponent<UICanvasScaler>();
    frame();
    EXPECT_EQ(scaler->matchWidthOrHeight, 0.0f);
    engine().platform.setScreenSize({2340, 1080});
    frame();
    EXPECT_EQ(scaler->matchWidthOrHeight, 1.0f);
}

TEST_F(LayoutTest, ReferenceResolutionTurnsWithThePortraitScreen) {
    engine().platform.setScreenSize({1080, 1920});
    ui->SetReferenceResolution();
    EXPECT_EQ(scaler->referenceResolution, glm::vec2(1080, 1920));
    engine().platform.setScreenSize({1920, 1080});
    ui->SetReferenceResolution();
    EXPECT_EQ(scaler->referenceResolution, glm::vec2(1920, 1080));
}

TEST_F(LayoutTest, BackgroundCoversTheCanvasWithoutDistortion) {
    struct Case { glm::vec2 canvas, picture, size, pivot; };
    const Case cases[] = {
        {{1920, 1080}, {2000, 1000}, {2160, 1080}, {0.5f, 0.5f}},  // wider than the canvas: centred
        {{1920, 1080}, {1000, 1000}, {1920, 1920}, {0.5f, 1.0f}},  // narrower: top to top
        {{1080, 1920}, {1000, 1000}, {1080, 1080}, {0.5f, 0.5f}},  // portrait canvas: width fills
    };
    for (const Case& c : cases) {
        eng::GameObject* canvasRect = world().createObject("Canvas");
        auto* cr = canvasRect->AddComponent<eng::RectTransform>();
        cr->sizeDelta = c.canvas;
        eng::GameObject* picture = eng::GameObject::Create("Picture", canvasRect->transform());
        auto* pr = picture->AddComponent<eng::RectTransform>();
        auto* fitter = picture->AddComponent<BackgroundFitter>();
        fitter->m_uiCanvasRect = cr;
        fitter->m_painting = pr;
        fitter->m_image = picture->AddComponent<eng::UIImage>();
        pr->sizeDelta = c.picture;  // an image without a picture file keeps the size it has
        fitter->SetImageSize();
        const std::string label = std::to_string(int(c.picture.x)) + " on " + std::to_string(int(c.canvas.x));
        EXPECT_EQ(pr->size(), c.size) << label;
        EXPECT_EQ(pr->pivot, c.pivot) << label;
        EXPECT_EQ(pr->anchorMin, c.pivot) << label;
        EXPECT_EQ(pr->anchorMax, c.pivot) << label;
        eng::GameObject::Destroy(canvasRect);
        frame();
    }
}

TEST_F(LayoutTest, ScreenShotNamesCarryPrefixChannelSizeAndTime) {
    engine().platform.setScreenSize({1920, 1080});
    auto* shot = world().createObject("Shot")->AddComponent<ScreenShot>();
    EXPECT_EQ(shot->FileName(9, 5, 7), "None_1920X1080_9_5_7.png");
    shot->prefix = "store_";
    shot->channelType = EChannelType::TapTap;
    EXPECT_EQ(shot->FileName(23, 59, 0), "store_TapTap_1920X1080_23_59_0.png");
}

TEST_F(LayoutTest, LoadingPanelComesToTheFrontWithItsTip) {
    eng::GameObject* o = engine().loader.instantiate("Prefab/UI/LoadingPanel", &canvasObject->transform());
    ASSERT_NE(o, nullptr);
    auto* loading = o->GetComponent<LoadingPanel>();
    o->transform().setAsFirstSibling();
    frame();
    loading->Show("Redeeming...");
    EXPECT_TRUE(loading->IsShow());
    EXPECT_EQ(loading->loadingTip->text, "Redeeming...");
    EXPECT_EQ(o->transform().siblingIndex(), int(canvasObject->transform().children().size()) - 1);
    loading->Hide();
    EXPECT_FALSE(loading->IsShow());
}

}  // namespace
}  // namespace game::test
