// The pause and settings boxes share one open/close: the paths the player rarely takes — opened
// again during the closing slide, hidden outright mid-slide, laid out without a sliding box.
#include <algorithm>
#include "engine/host/EngineContext.h"
#include <functional>

#include "engine/tween/Ease.h"
#include "engine/ui/UIImage.h"

#include "tests/game/ui/panels/PanelsFixture.h"

namespace game::test {
namespace {

class TimeStopBoxTest : public PanelsFixture {
protected:
    // One of the two boxes, seen through what both have.
    struct Box {
        const char* name;
        BasePanelUI* panel;
        eng::Handle<eng::RectTransform>* rect;
        glm::vec2 showPos, hidePos;
        std::function<void()> callHide;
        std::function<bool()> closing;
    };
    std::vector<Box> boxes() {
        return {{"PausePanel", pausePanel, &pausePanel->rootRectTsf, pausePanel->showPos, pausePanel->hidePos, [this] { pausePanel->CallHide(); },
                 [this] { return pausePanel->IsClosing(); }},
                {"SettingPanel", settingPanel, &settingPanel->rootRectTsf, settingPanel->showPos, settingPanel->hidePos,
                 [this] { settingPanel->CallHide(); }, [this] { return settingPanel->IsClosing(); }}};
    }
};

TEST_F(TimeStopBoxTest, OpenedAgainDuringTheClosingSlideStaysOpenAndKeepsTheFirstScale) {
    build();
    for (const Box& b : boxes()) {
        SCOPED_TRACE(b.name);
        engine().time.setTimeScale(0.5f);
        b.panel->Show();
        runFor(0.6f);
        b.callHide();
        runFor(0.2f);
        ASSERT_TRUE(b.closing());
        b.panel->Show();  // time stands at 0 now: it must not become the scale to give back
        EXPECT_FALSE(b.closing());
        EXPECT_EQ(engine().time.timeScale(), 0.0f);
        runFor(0.6f);
        EXPECT_TRUE(b.panel->IsShow()) << "the cut-short slide must not hide the reopened box";
        EXPECT_NEAR((*b.rect)->anchoredPosition.y, b.showPos.y, 0.01f);
        EXPECT_EQ(engine().time.timeScale(), 0.0f);

        b.callHide();
        runFor(0.6f);
        EXPECT_FALSE(b.panel->IsShow());
        EXPECT_NEAR((*b.rect)->anchoredPosition.y, b.hidePos.y, 0.01f);
        EXPECT_EQ(engine().time.timeScale(), 0.5f);
    }
}

// The open and the close play as one action tree on real time: the box slides for 0.5 s and the
// background fades for 0.3 s (0.38 s closing) on the default curve, all while game time stands.
// The tree's actions start with the first frame after the press and move from the next one.
TEST_F(TimeStopBoxTest, OpenAndCloseFollowTheirCurvesFrameByFrameWhileTimeStands) {
    build();
    struct Bg {
        eng::UIImage* image;
    };
    const Bg bgs[] = {{pausePanel->bgImage.get()}, {settingPanel->bgImage.get()}};
    int k = 0;
    for (const Box& b : boxes()) {
        SCOPED_TRACE(b.name);
        eng::UIImage* bg = bgs[k++].image;
        ASSERT_NE(bg, nullptr);
        eng::RectTransform& rect = **b.rect;
        const float dt = 1.0f / 60;
        auto expectAlong = [&](glm::vec2 from, glm::vec2 to, float slide, float a0, float a1, float fade) {
            for (int f = 1; f <= 31; ++f) {
                frame(dt);
                const float t = float(f - 1) * dt;
                const float ts = std::min(1.0f, t / slide), tf = std::min(1.0f, t / fade);
                const glm::vec2 want = from + (to - from) * eng::evaluateEase(eng::Ease::OutQuad, ts);
                ASSERT_NEAR(rect.anchoredPosition.y, want.y, 0.05f) << "frame " << f;
                ASSERT_NEAR(rect.anchoredPosition.x, want.x, 0.05f) << "frame " << f;
                ASSERT_NEAR(bg->alpha(), a0 + (a1 - a0) * eng::evaluateEase(eng::Ease::OutQuad, tf), 1e-3f) << "frame " << f;
                if (f < 31) ASSERT_EQ(engine().time.timeScale(), 0.0f) << "frame " << f;
            }
        };
        rect.anchoredPosition = b.hidePos;
        bg->setAlpha(0.0f);
        b.panel->Show();
        expectAlong(b.hidePos, b.showPos, 0.5f, 0.0f, 0.2f, 0.3f);
        b.callHide();
        EXPECT_TRUE(b.closing());
        expectAlong(b.showPos, b.hidePos, 0.5f, 0.2f, 0.0f, 0.38f);
        EXPECT_FALSE(b.panel->IsShow()) << "hidden on the frame the slide ended";
        EXPECT_EQ(engine().time.timeScale(), 1.0f);
    }
}

TEST_F(TimeStopBoxTest, HiddenOutrightMidSlideGivesTimeBackOnceAndTheSlideEndsNothing) {
    build();
    for (const Box& b : boxes()) {
        SCOPED_TRACE(b.name);
        engine().time.setTimeScale(0.5f);
        int hides = 0;
        b.panel->Show([&hides] { ++hides; });
        runFor(0.6f);
        b.callHide();
        runFor(0.2f);
        b.panel->Hide();  // e.g. the level ends while the box slides out
        EXPECT_FALSE(b.panel->IsShow());
        EXPECT_FALSE(b.closing());
        EXPECT_EQ(hides, 1);
        EXPECT_EQ(engine().time.timeScale(), 0.5f);

        engine().time.setTimeScale(0.25f);  // the game goes on and sets its own scale
        runFor(0.6f);
        EXPECT_EQ(hides, 1) << "the killed slide must not hide the panel a second time";
        EXPECT_EQ(engine().time.timeScale(), 0.25f) << "the scale is given back once only";
        b.panel->panelHideEvent.clear();
    }
}

TEST_F(TimeStopBoxTest, WithoutASlidingBoxTheCloseHidesAtOnce) {
    build();
    for (const Box& b : boxes()) {
        SCOPED_TRACE(b.name);
        *b.rect = nullptr;
        engine().time.setTimeScale(0.5f);
        b.panel->Show();
        EXPECT_TRUE(b.panel->IsShow());
        EXPECT_EQ(engine().time.timeScale(), 0.0f);
        b.callHide();
        EXPECT_FALSE(b.panel->IsShow());
        EXPECT_FALSE(b.closing());
        EXPECT_EQ(engine().time.timeScale(), 0.5f);
    }
}

}  // namespace
}  // namespace game::test
