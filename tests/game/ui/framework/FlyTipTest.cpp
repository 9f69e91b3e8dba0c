#include <set>
#include "engine/host/EngineContext.h"

#include "engine/time/Clock.h"
#include "tests/game/ui/framework/UIFrameworkFixture.h"

namespace game::test {
namespace {

class FlyTipTest : public UIFrameworkFixture {
protected:
    static constexpr float kFrame = 0.02f;
    std::vector<MessageTipUI*> views() const { return world().findAll<MessageTipUI>(); }
    int shownViews() const {
        int n = 0;
        for (MessageTipUI* v : views()) n += v->IsShow();
        return n;
    }
    void runFor(float seconds) {
        for (int i = 0, n = int(seconds / kFrame + 0.5f); i < n; ++i) frame(kFrame);
    }
};

TEST_F(FlyTipTest, ThreeTipsInOneFrameStartPointThreeSecondsApartAndReturnToThePool) {
    ui->ShowFlyTip("one", 2);
    ui->ShowFlyTip("two", 2);
    ui->ShowFlyTip("three", 2);
    EXPECT_EQ(shownViews(), 1);  // the first at once
    EXPECT_EQ(ui->tipDataQueue.size(), 2u);

    runFor(0.28f);
    EXPECT_EQ(shownViews(), 1);
    runFor(0.04f);
    EXPECT_EQ(shownViews(), 2);  // 0.3 s
    runFor(0.24f);
    EXPECT_EQ(shownViews(), 2);
    runFor(0.10f);
    EXPECT_EQ(shownViews(), 3);  // 0.6 s: all three on screen together
    EXPECT_EQ(views().size(), 3u);
    EXPECT_TRUE(ui->messageTipList.empty());

    std::set<std::string> texts;
    for (MessageTipUI* v : views()) texts.insert(v->content->text);
    EXPECT_EQ(texts, (std::set<std::string>{"one", "two", "three"}));

    // The loop makes one last step that finds the queue empty.
    EXPECT_TRUE(ui->isShowFlyTip);
    runFor(0.32f);
    EXPECT_FALSE(ui->isShowFlyTip);

    runFor(2.0f);  // 2.6 s after the third started
    EXPECT_EQ(shownViews(), 0);
    EXPECT_EQ(ui->messageTipList.size(), 3u);

    // The pool is used front first; nothing new is cloned.
    MessageTipUI* firstIdle = ui->messageTipList.front().get();
    ui->ShowFlyTip("again", 2);
    EXPECT_EQ(views().size(), 3u);
    EXPECT_EQ(ui->messageTipList.size(), 2u);
    EXPECT_TRUE(firstIdle->IsShow());
    EXPECT_EQ(firstIdle->content->text, "again");
    // A reused view must also become the last sibling, so that it is drawn over the others.
    EXPECT_EQ(firstIdle->transform().siblingIndex(), int(canvasObject->transform().children().size()) - 1);
}

TEST_F(FlyTipTest, TipShownWhileTimeStandsStillStaysUntilTimeRunsAgain) {
    engine().time.setTimeScale(0);
    ui->ShowFlyTip("paused", 2);
    ui->ShowFlyTip("next", 2);
    EXPECT_EQ(shownViews(), 1);
    runFor(3.0f);
    EXPECT_EQ(shownViews(), 1);  // neither hides nor lets the next one start
    engine().time.setTimeScale(1);
    runFor(0.32f);
    EXPECT_EQ(shownViews(), 2);
    runFor(2.2f);
    EXPECT_EQ(shownViews(), 0);
}

TEST_F(FlyTipTest, AViewSlidesAlongItsTweenWhileShown) {
    ui->ShowFlyTip("slide", 2);
    MessageTipUI* view = views().front();
    auto* rect = view->CurRectTransform();
    // No frame has run yet, so the position is still exactly the start of the tween.
    EXPECT_EQ(rect->anchoredPosition, view->tweenFrom);
    runFor(1.0f);
    EXPECT_GT(rect->anchoredPosition.y, view->tweenFrom.y);
    EXPECT_LT(rect->anchoredPosition.y, view->tweenTo.y);
}

}  // namespace
}  // namespace game::test
