// UI property tweens reach their end values and stop with their widget.
#include <gtest/gtest.h>
#include "engine/host/EngineContext.h"

#include "engine/time/Clock.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/UiTweens.h"
#include "tests/engine/ui/UIFixture.h"

namespace eng {
namespace {

class UiTweensTest : public test::UIFixture {
protected:
    void TearDown() override {
        engine().time.setTimeScale(1);
        UIFixture::TearDown();
    }
};

TEST_F(UiTweensTest, PanelSlidesAndFadesOnRealTimeDuringAPause) {
    GameObject* panel = image("Pause", {960, -540}, {1920, 1080});
    auto* rt = panel->GetComponent<RectTransform>();
    auto* group = panel->AddComponent<CanvasGroup>();
    group->alpha = 0;
    auto* bg = panel->GetComponent<UIImage>();
    engine().time.setTimeScale(0);
    tweenAnchorPos(*rt, {960, 540}, 0.3f).setUpdate(true);
    tweenCanvasGroupAlpha(*group, 1.0f, 0.3f).setUpdate(true);
    tweenImageAlpha(*bg, 0.2f, 0.3f).setUpdate(true);
    frames(40);
    EXPECT_NEAR(rt->anchoredPosition.y, 540, 1e-3);
    EXPECT_NEAR(group->alpha, 1.0f, 1e-5);
    EXPECT_NEAR(bg->alpha(), 0.2f, 1e-5);
}

TEST_F(UiTweensTest, TweenOfADestroyedWidgetEndsQuietly) {
    GameObject* tip = image("FlyTip", {960, 0}, {600, 100});
    TweenRef t = tweenAnchorPos(*tip->GetComponent<RectTransform>(), {960, 800}, 1.0f);
    frames(10);
    GameObject::Destroy(tip);
    // These frames would still move the tween if it ran on; its reference must be invalid by now.
    frames(10);
    EXPECT_FALSE(t.valid());
}

}  // namespace
}  // namespace eng
