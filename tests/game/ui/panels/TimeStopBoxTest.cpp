// The pause and settings boxes share one open/close: the paths the player rarely takes — opened
// again during the closing slide, hidden outright mid-slide, laid out without a sliding box.
#include <functional>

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
        eng::Time::setTimeScale(0.5f);
        b.panel->Show();
        runFor(0.6f);
        b.callHide();
        runFor(0.2f);
        ASSERT_TRUE(b.closing());
        b.panel->Show();  // time stands at 0 now: it must not become the scale to give back
        EXPECT_FALSE(b.closing());
        EXPECT_EQ(eng::Time::timeScale(), 0.0f);
        runFor(0.6f);
        EXPECT_TRUE(b.panel->IsShow()) << "the cut-short slide must not hide the reopened box";
        EXPECT_NEAR((*b.rect)->anchoredPosition.y, b.showPos.y, 0.01f);
        EXPECT_EQ(eng::Time::timeScale(), 0.0f);

        b.callHide();
        runFor(0.6f);
        EXPECT_FALSE(b.panel->IsShow());
        EXPECT_NEAR((*b.rect)->anchoredPosition.y, b.hidePos.y, 0.01f);
        EXPECT_EQ(eng::Time::timeScale(), 0.5f);
    }
}

TEST_F(TimeStopBoxTest, HiddenOutrightMidSlideGivesTimeBackOnceAndTheSlideEndsNothing) {
    build();
    for (const Box& b : boxes()) {
        SCOPED_TRACE(b.name);
        eng::Time::setTimeScale(0.5f);
        int hides = 0;
        b.panel->Show([&hides] { ++hides; });
        runFor(0.6f);
        b.callHide();
        runFor(0.2f);
        b.panel->Hide();  // e.g. the level ends while the box slides out
        EXPECT_FALSE(b.panel->IsShow());
        EXPECT_FALSE(b.closing());
        EXPECT_EQ(hides, 1);
        EXPECT_EQ(eng::Time::timeScale(), 0.5f);

        eng::Time::setTimeScale(0.25f);  // the game goes on and sets its own scale
        runFor(0.6f);
        EXPECT_EQ(hides, 1) << "the killed slide must not hide the panel a second time";
        EXPECT_EQ(eng::Time::timeScale(), 0.25f) << "the scale is given back once only";
        b.panel->panelHideEvent.clear();
    }
}

TEST_F(TimeStopBoxTest, WithoutASlidingBoxTheCloseHidesAtOnce) {
    build();
    for (const Box& b : boxes()) {
        SCOPED_TRACE(b.name);
        *b.rect = nullptr;
        eng::Time::setTimeScale(0.5f);
        b.panel->Show();
        EXPECT_TRUE(b.panel->IsShow());
        EXPECT_EQ(eng::Time::timeScale(), 0.0f);
        b.callHide();
        EXPECT_FALSE(b.panel->IsShow());
        EXPECT_FALSE(b.closing());
        EXPECT_EQ(eng::Time::timeScale(), 0.5f);
    }
}

}  // namespace
}  // namespace game::test
