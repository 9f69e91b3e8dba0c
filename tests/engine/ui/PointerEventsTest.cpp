// Pointer events on widgets, and the UI catching presses before world gestures see them.
#include <gtest/gtest.h>
#include "engine/host/EngineContext.h"

#include "engine/input/TapGesture.h"
#include "engine/scene/World.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UIButton.h"
#include "tests/engine/ui/UIFixture.h"

namespace eng {
namespace {

using Log = std::vector<std::string>;

class PointerEventsTest : public test::UIFixture {
protected:
    // A tap gesture on a world collider covering the whole window.
    void watchWorld() {
        GameObject* ground = worldObject("Ground", {0, 0}, {1920, 1080});
        auto g = std::make_shared<TapGesture>(ground);
        g->onStateChanged([this](Gesture&, GestureState s) {
            if (s == GestureState::Ended) ++worldTaps;
            if (s == GestureState::Possible) ++worldPresses;
        });
        engine().gestures.add(g);
        worldGesture = g;
    }
    std::shared_ptr<TapGesture> worldGesture;
    int worldTaps = 0;
    int worldPresses = 0;
};

TEST_F(PointerEventsTest, WidgetGetsTheTouchAndTheWorldBeneathDoesNot) {
    watchWorld();
    record(image("Button", {960, 540}, {200, 200}));
    engine().input.injectPointerDown(0, pixel({960, 540}));
    frame();
    EXPECT_TRUE(engine().eventSystem.pointerOverUI(0));
    engine().input.injectPointerUp(0, pixel({960, 540}));
    frame();
    EXPECT_EQ(log, (Log{"Button:enter", "Button:down", "Button:up", "Button:click", "Button:exit"}));
    EXPECT_EQ(worldPresses, 0);
    EXPECT_EQ(worldTaps, 0);
    EXPECT_FALSE(engine().eventSystem.pointerOverUI(0));

    tap(pixel({100, 100}));
    EXPECT_EQ(worldTaps, 1) << "beside the widget the world hears the tap";
}

TEST_F(PointerEventsTest, PressAndReleaseWithinOneFrameStillReachesTheWidget) {
    watchWorld();
    record(image("Button", {960, 540}, {200, 200}));
    engine().input.injectPointerDown(0, pixel({960, 540}));
    engine().input.injectPointerUp(0, pixel({960, 540}));
    frame();
    EXPECT_EQ(log, (Log{"Button:enter", "Button:down", "Button:up", "Button:click", "Button:exit"}));
    EXPECT_EQ(worldPresses, 0);
}

TEST_F(PointerEventsTest, SlidingOffExitsAndReleasingOutsideIsNoClick) {
    watchWorld();
    record(image("Button", {960, 540}, {200, 200}));
    engine().input.injectPointerDown(0, pixel({960, 540}));
    frame();
    engine().input.injectPointerMove(0, pixel({1400, 540}));
    frame();
    engine().input.injectPointerUp(0, pixel({1400, 540}));
    frame();
    EXPECT_EQ(log, (Log{"Button:enter", "Button:down", "Button:exit", "Button:up"}));
    EXPECT_EQ(worldPresses, 0) << "a press the UI caught stays caught when it leaves the widget";
}

TEST_F(PointerEventsTest, EventsBubbleToTheNearestParentWithAHandler) {
    GameObject* button = image("Button", {960, 540}, {400, 200});
    record(button);
    GameObject* icon = image("Icon", {100, 100}, {80, 80}, button);  // no handler of its own
    // The icon is placed from the button's bottom-left corner at (760, 440), so its centre is
    // (860, 540). The point is read from the layout to be sure the tap lands on the icon and not
    // beside it.
    const glm::vec2 iconCentre = icon->GetComponent<RectTransform>()->worldRect().center();
    tap(pixel(iconCentre));
    EXPECT_EQ(log, (Log{"Button:enter", "Button:down", "Button:up", "Button:click", "Button:exit"}));
}

TEST_F(PointerEventsTest, TopMostRaycastTargetWins) {
    struct Case {
        const char* what;
        bool topIsTarget;
        bool topGroupBlocks;
        const char* receiver;
    };
    const Case cases[] = {
        {"later sibling is on top", true, true, "Top"},
        {"a non-target lets the pointer through", false, true, "Bottom"},
        {"a group that does not block lets it through", true, false, "Bottom"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        log.clear();
        GameObject* bottom = image("Bottom", {960, 540}, {300, 300});
        GameObject* top = image("Top", {960, 540}, {300, 300});
        record(bottom);
        record(top);
        top->GetComponent<UIImage>()->raycastTarget = c.topIsTarget;
        top->AddComponent<CanvasGroup>()->blocksRaycasts = c.topGroupBlocks;
        engine().input.injectPointerDown(0, pixel({960, 540}));
        frame();
        ASSERT_FALSE(log.size() < 2);
        EXPECT_EQ(log[1], std::string(c.receiver) + ":down");
        engine().input.injectPointerUp(0, pixel({960, 540}));
        frame();
        GameObject::Destroy(bottom);
        GameObject::Destroy(top);
        frame();
    }
}

TEST_F(PointerEventsTest, InactiveWidgetsAndDisabledCanvasesCatchNothing) {
    watchWorld();
    GameObject* button = image("Button", {960, 540}, {200, 200});
    record(button);
    button->SetActive(false);
    tap(pixel({960, 540}));
    // The canvas is switched off before the button comes back, so the second tap tests the canvas
    // alone: the button is active again and would otherwise catch it.
    canvas->setEnabled(false);
    button->SetActive(true);
    tap(pixel({960, 540}));
    EXPECT_TRUE(log.empty());
    // One tap for the inactive button and one for the disabled canvas, both passed on to the
    // world.
    EXPECT_EQ(worldTaps, 2);
}

TEST_F(PointerEventsTest, MouseHoverEntersAndExitsWithoutAPress) {
    record(image("Button", {960, 540}, {200, 200}));
    engine().input.injectPointerMove(kMousePointer, pixel({960, 540}));
    frame();
    EXPECT_TRUE(engine().eventSystem.pointerOverUI(kMousePointer));
    engine().input.injectPointerMove(kMousePointer, pixel({100, 100}));
    frame();
    EXPECT_FALSE(engine().eventSystem.pointerOverUI(kMousePointer));
    EXPECT_EQ(log, (Log{"Button:enter", "Button:exit"}));
}

TEST_F(PointerEventsTest, TwoFingersPressTwoWidgetsIndependently) {
    record(image("Left", {200, 200}, {200, 200}));
    record(image("Right", {1700, 200}, {200, 200}));
    engine().input.injectPointerDown(0, pixel({200, 200}));
    engine().input.injectPointerDown(1, pixel({1700, 200}));
    frame();
    engine().input.injectPointerUp(0, pixel({200, 200}));
    frame();
    EXPECT_EQ(log, (Log{"Left:enter", "Left:down", "Right:enter", "Right:down", "Left:up", "Left:click", "Left:exit"}));
}

class UIButtonTest : public test::UIFixture {};

TEST_F(UIButtonTest, ClickNeedsPressAndReleaseInsideAndAnInteractableButton) {
    struct Case {
        const char* what;
        glm::vec2 release;
        bool interactable;
        bool groupInteractable;
        int clicks;
    };
    const Case cases[] = {
        {"released inside", {1000, 560}, true, true, 1},
        {"released outside", {1400, 560}, true, true, 0},
        {"not interactable", {1000, 560}, false, true, 0},
        {"its panel not interactable", {1000, 560}, true, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GameObject* panel = element("Panel", {960, 540}, {1920, 1080});
        auto* group = panel->AddComponent<CanvasGroup>();
        group->interactable = c.groupInteractable;
        GameObject* o = image("OK", {960, 540}, {300, 120}, panel);
        auto* button = o->AddComponent<UIButton>();
        button->interactable = c.interactable;
        int clicks = 0;
        button->onClick.AddListener([&] { ++clicks; });
        engine().input.injectPointerDown(0, pixel({960, 540}));
        frame();
        engine().input.injectPointerUp(0, pixel(c.release));
        frame();
        EXPECT_EQ(clicks, c.clicks);
        GameObject::Destroy(panel);
        frame();
    }
}

TEST_F(UIButtonTest, PressedTintAndPictureWhileHeldOverTheButton) {
    GameObject* o = image("Jump", {960, 540}, {180, 180});
    auto* img = o->GetComponent<UIImage>();
    img->sprite = "UI/ctrl_jump";
    auto* button = o->AddComponent<UIButton>();
    button->pressedSprite = "UI/ctrl_jump_pressed";
    frame();
    EXPECT_EQ(img->tint(), button->normalColor);
    engine().input.injectPointerDown(0, pixel({960, 540}));
    frame();
    EXPECT_TRUE(button->isPressed());
    EXPECT_EQ(img->tint(), button->pressedColor);
    EXPECT_EQ(img->shownSprite(), "UI/ctrl_jump_pressed");
    engine().input.injectPointerMove(0, pixel({100, 100}));
    frame();
    EXPECT_FALSE(button->isPressed());
    EXPECT_EQ(img->shownSprite(), "UI/ctrl_jump");
    engine().input.injectPointerUp(0, pixel({100, 100}));
    button->interactable = false;
    frame();
    EXPECT_EQ(img->tint(), button->disabledColor);
}

TEST_F(UIButtonTest, ListenersRemovedAllAtOnce) {
    GameObject* o = image("Level", {960, 540}, {160, 160});
    auto* button = o->AddComponent<UIButton>();
    int a = 0, b = 0;
    button->onClick.AddListener([&] { ++a; });
    button->onClick.RemoveAllListeners();
    // Added after the removal, so it must still be called: clearing the list does not close the
    // event to new listeners.
    button->onClick.AddListener([&] { ++b; });
    tap(pixel({960, 540}));
    EXPECT_EQ(a, 0);
    EXPECT_EQ(b, 1);
}

TEST_F(UIButtonTest, ClickThatHidesItsOwnPanelIsSafe) {
    GameObject* panel = element("Panel", {960, 540}, {1920, 1080});
    auto* button = image("Close", {960, 540}, {100, 100}, panel)->AddComponent<UIButton>();
    button->onClick.AddListener([&] { GameObject::Destroy(panel); });
    tap(pixel({960, 540}));
    tap(pixel({960, 540}));
    EXPECT_EQ(engine().world.findObject("Panel"), nullptr);
}

}  // namespace
}  // namespace eng
