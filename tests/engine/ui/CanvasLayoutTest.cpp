// Canvas scaling and layout rectangles.
#include <gtest/gtest.h>
#include "engine/host/EngineContext.h"

#include "tests/engine/ui/UIFixture.h"

namespace eng {
namespace {

// Adds nothing to the fixture; it only gives these tests a suite name of their own.
class CanvasLayoutTest : public test::UIFixture {};

TEST_F(CanvasLayoutTest, CanvasScalerMapsWindowsToTheReferenceResolution) {
    struct Case {
        glm::ivec2 window;
        glm::vec2 reference;
        float match;
        glm::vec2 canvasSize;
    };
    const Case cases[] = {
        {{1920, 1080}, {1920, 1080}, 0.0f, {1920, 1080}},
        {{1920, 1080}, {1920, 1080}, 0.5f, {1920, 1080}},
        {{1920, 1080}, {1920, 1080}, 1.0f, {1920, 1080}},
        {{1024, 768}, {1920, 1080}, 0.0f, {1920, 1440}},      // width matches: taller canvas
        {{1024, 768}, {1920, 1080}, 1.0f, {1440, 1080}},      // height matches: narrower canvas
        {{1024, 768}, {1920, 1080}, 0.5f, {1662.77f, 1247.08f}},  // geometric mean of the two scales
        {{1080, 1920}, {1080, 1920}, 0.0f, {1080, 1920}},     // portrait reference on a portrait screen
        {{3840, 2160}, {1920, 1080}, 0.3f, {1920, 1080}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.window.x << "x" << c.window.y << " match " << c.match);
        engine().input.setScreenSize(c.window);
        scaler->referenceResolution = c.reference;
        scaler->matchWidthOrHeight = c.match;
        const glm::vec2 size = canvas->size();
        EXPECT_NEAR(size.x, c.canvasSize.x, 0.05f);
        EXPECT_NEAR(size.y, c.canvasSize.y, 0.05f);
        EXPECT_NEAR(canvas->scaleFactor() * size.x, float(c.window.x), 0.01f);
        const UIRect r = canvas->GetComponent<RectTransform>()->worldRect();
        EXPECT_NEAR(r.width(), c.canvasSize.x, 0.05f) << "the canvas rectangle covers the window";
    }
}

TEST_F(CanvasLayoutTest, ScreenAndCanvasPointsConvertBothWays) {
    engine().input.setScreenSize({1024, 768});
    scaler->matchWidthOrHeight = 1.0f;
    const glm::vec2 p = canvas->screenToCanvas({512, 0});
    EXPECT_NEAR(p.x, 720, 0.01f);
    EXPECT_NEAR(p.y, 1080, 0.01f) << "the top of the window is the top of the canvas";
    const glm::vec2 back = canvas->canvasToScreen(p);
    EXPECT_NEAR(back.x, 512, 0.01f);
    EXPECT_NEAR(back.y, 0, 0.01f);
}

TEST_F(CanvasLayoutTest, AnchorsPivotAndSizeDeltaPlaceTheRectangle) {
    // The expected rectangle is given as its min and max corners in canvas units, with y up.
    struct Case {
        const char* what;
        glm::vec2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
        UIRect expected;
    };
    // The size is the span between the anchors plus sizeDelta. With margins that is 1920 - 100 =
    // 1820 by 1080 - 40 = 1040, centred to leave 50 and 20 on each side. In the corner case the
    // pivot sits at (1920 - 10, 1080 - 20). The last case is taller than the canvas and runs down
    // to 1080 - 1920 = -840, so nothing is clamped.
    const Case cases[] = {
        {"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 100}, {{860, 490}, {1060, 590}}},
        {"top-right corner, pivot at its own corner", {1, 1}, {1, 1}, {1, 1}, {-10, -20}, {300, 50}, {{1610, 1010}, {1910, 1060}}},
        {"stretched with margins", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-100, -40}, {{50, 20}, {1870, 1060}}},
        {"stretched across the bottom", {0, 0}, {1, 0}, {0.5f, 0}, {0, 30}, {0, 120}, {{0, 30}, {1920, 150}}},
        {"top edge to top edge", {0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, 0}, {1920, 1920}, {{0, -840}, {1920, 1080}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The zeros are placeholders, since every layout field the case names is set below.
        GameObject* o = element(c.what, {0, 0}, {0, 0});
        auto* rt = o->GetComponent<RectTransform>();
        rt->anchorMin = c.anchorMin;
        rt->anchorMax = c.anchorMax;
        rt->pivot = c.pivot;
        rt->anchoredPosition = c.anchoredPosition;
        rt->sizeDelta = c.sizeDelta;
        const UIRect r = rt->worldRect();
        EXPECT_NEAR(r.min.x, c.expected.min.x, 1e-3);
        EXPECT_NEAR(r.min.y, c.expected.min.y, 1e-3);
        EXPECT_NEAR(r.max.x, c.expected.max.x, 1e-3);
        EXPECT_NEAR(r.max.y, c.expected.max.y, 1e-3);
    }
}

TEST_F(CanvasLayoutTest, ChildrenFollowTheirParentsRectangleAndScale) {
    GameObject* panel = element("Panel", {960, 540}, {800, 600});
    panel->transform().setLocalScale({0.5f, 0.5f, 1});
    GameObject* plain = GameObject::Create("Holder", panel->transform());  // no rectangle: passes the panel's on
    GameObject* child = element("Child", {0, 0}, {100, 100}, plain);
    auto* rt = child->GetComponent<RectTransform>();
    rt->anchorMin = rt->anchorMax = {1, 1};
    rt->pivot = {1, 1};
    // The panel covers 760..1160 x 390..690 after scaling about its centre.
    const UIRect r = rt->worldRect();
    EXPECT_NEAR(r.max.x, 1160, 1e-3);
    EXPECT_NEAR(r.max.y, 690, 1e-3);
    EXPECT_NEAR(r.width(), 50, 1e-3);
    EXPECT_EQ(rt->size(), glm::vec2(100, 100)) << "its own size is unscaled";

    rt->setPivotPosition({1000, 600});
    EXPECT_NEAR(rt->pivotPosition().x, 1000, 1e-3);
    EXPECT_NEAR(rt->pivotPosition().y, 600, 1e-3);
    EXPECT_NEAR(rt->anchoredPosition.x, -320, 1e-3) << "moved in the parent's unscaled units";
}

// A mirrored parent mirrors its children's places about its pivot: a child at its right-hand
// corner lands on the left, as a mirror image of the unmirrored layout.
TEST_F(CanvasLayoutTest, AMirroredParentMirrorsWhereItsChildrenAre) {
    GameObject* panel = element("Panel", {960, 540}, {800, 600});  // 560..1360 x 240..840
    GameObject* child = element("Child", {700, 500}, {100, 60}, panel);
    struct Case {
        glm::vec2 scale;
        glm::vec2 centre;  // the child's, on the canvas
    };
    for (const Case c : {Case{{1, 1}, {1260, 740}}, Case{{-1, 1}, {660, 740}}, Case{{1, -1}, {1260, 340}},
                         Case{{-0.5f, 0.5f}, {810, 640}}}) {
        SCOPED_TRACE(testing::Message() << "scale " << c.scale.x << " x " << c.scale.y);
        panel->transform().setLocalScale({c.scale.x, c.scale.y, 1});
        const UIRect r = child->GetComponent<RectTransform>()->worldRect();
        EXPECT_NEAR(r.center().x, c.centre.x, 1e-3);
        EXPECT_NEAR(r.center().y, c.centre.y, 1e-3);
        EXPECT_NEAR(r.width(), 100 * std::abs(c.scale.x), 1e-3);
        EXPECT_LT(r.min.x, r.max.x);
    }
}

TEST_F(CanvasLayoutTest, SetSizeKeepsStretchedAnchors) {
    GameObject* o = element("Bar", {0, 0}, {0, 0});
    auto* rt = o->GetComponent<RectTransform>();
    rt->anchorMin = {0, 0};
    rt->anchorMax = {1, 0};
    // The anchors already span the 1920 wide canvas, so a width of 1000 needs a sizeDelta of 1000
    // - 1920 = -920. Vertically they coincide, so the height is stored as it is.
    rt->setSize({1000, 80});
    EXPECT_EQ(rt->sizeDelta, glm::vec2(-920, 80));
    EXPECT_EQ(rt->size(), glm::vec2(1000, 80));
}

}  // namespace
}  // namespace eng
