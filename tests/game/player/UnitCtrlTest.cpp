#include "engine/io/Log.h"
#include "engine/host/EngineContext.h"
#include "tests/game/player/PlayerFixture.h"

namespace game::test {
namespace {

class UnitCtrlTest : public PlayerFixture {
protected:
    void SetUp() override {
        PlayerFixture::SetUp();
        ctrl = controls();
        settle();
    }
    UnitCtrl* ctrl = nullptr;
};

TEST_F(UnitCtrlTest, LeftWinsWhenBothDirectionsAreHeldAndReverseSwapsThem) {
    down(ctrl->leftButton.get());
    down(ctrl->rightButton.get());
    // Two held directions do not cancel out to 0: left decides the axis, and right has no say
    // while left is down.
    frames(1);
    EXPECT_FLOAT_EQ(ctrl->axis.x, -1.0f);
    EXPECT_TRUE(ctrl->isHorizontalStillPressed);

    // Right is let go first, so the 1 below can come only from the left button's -1 multiplied by
    // a reverse of -1.
    up(ctrl->rightButton.get());
    ctrl->reverse = -1;
    frames(1);
    EXPECT_FLOAT_EQ(ctrl->axis.x, 1.0f) << "with reverse the left button goes right";
    seconds(0.5f);
    EXPECT_GT(feet().x, 2.0f);
}

TEST_F(UnitCtrlTest, HoldingJumpForSecondsJumpsOnce) {
    JumpCounter jumps;
    jumps.listen(world());
    down(ctrl->jumpButton.get());
    seconds(3.0f);
    EXPECT_EQ(jumps.count, 1);
    EXPECT_EQ(character->jumpCount, 0) << "landed again, no further jump was asked for";
    EXPECT_FLOAT_EQ(ctrl->axis.y, 1.0f) << "the held finger still points up (it climbs ladders)";
}

// One touch is one jump, but a finger resting on the jump button keeps the vertical axis up, so a
// ladder climbs for as long as the button is held, as with the W key; lifting it stops the climb.
TEST_F(UnitCtrlTest, HeldJumpButtonClimbsALadderUntilTheFingerLifts) {
    eng::GameObject* ladder = box("Ladder", {0, 3}, {1, 6}, "Ladder");
    // As a trigger the ladder can be overlapped instead of blocking the character, and the settle
    // that follows lets the overlap register before isOnLadder is read.
    ladder->GetComponent<eng::BoxCollider2D>()->isTrigger = true;
    settle();
    ASSERT_TRUE(character->isOnLadder);
    down(ctrl->jumpButton.get());
    seconds(1.0f);
    EXPECT_FALSE(ctrl->jumpButton->isPress) << "the jump request itself lasted one frame";
    EXPECT_FLOAT_EQ(ctrl->axis.y, 1.0f);
    EXPECT_NEAR(feet().y, 2.5f, 0.15f) << "2.5 units a second up the ladder";
    up(ctrl->jumpButton.get());
    const float stopped = feet().y;
    seconds(0.5f);
    EXPECT_FLOAT_EQ(ctrl->axis.y, 0.0f);
    EXPECT_NEAR(feet().y, stopped, 0.05f) << "hangs on the ladder once the finger lifts";
    down(ctrl->downButton.get());
    // At the climbing speed of 2.5 units a second, 0.4 s covers about 1 unit; asking for 0.8
    // leaves slack.
    seconds(0.4f);
    EXPECT_LT(feet().y, stopped - 0.8f) << "the down button climbs down";
}

// A key is its button: it goes dead with it (hidden or disabled), and W presses the gravity
// button when that one stands in for the jump button.
TEST_F(UnitCtrlTest, KeysWorkOnlyWhileTheirButtonsDo) {
    JumpCounter jumps;
    jumps.listen(world());
    ctrl->jumpButton->setEnabled(false);
    ctrl->leftButton->gameObject().SetActive(false);
    engine().input.injectKeyDown(eng::Key::W);
    engine().input.injectKeyDown(eng::Key::A);
    seconds(0.5f);
    EXPECT_EQ(jumps.count, 0);
    EXPECT_FLOAT_EQ(ctrl->axis.x, 0.0f);
    EXPECT_FLOAT_EQ(ctrl->axis.y, 0.0f);
    engine().input.injectKeyUp(eng::Key::W);
    engine().input.injectKeyUp(eng::Key::A);
    frames(1);

    int flips = 0;
    ctrl->reverseGravityButton->onButtonDown.AddListener([&] { ++flips; });
    ctrl->jumpButton->gameObject().SetActive(false);
    engine().input.injectKeyDown(eng::Key::W);
    frames(3);
    EXPECT_EQ(flips, 1) << "one press of W, one flip";
    engine().input.injectKeyUp(eng::Key::W);

    ctrl->jumpButton->gameObject().SetActive(true);
    ctrl->jumpButton->setEnabled(true);
    ctrl->leftButton->gameObject().SetActive(true);
    frames(1);
    engine().input.injectKeyDown(eng::Key::W);
    engine().input.injectKeyDown(eng::Key::A);
    frames(2);
    EXPECT_EQ(jumps.count, 1);
    EXPECT_EQ(flips, 1) << "with the jump button back, W jumps";
    EXPECT_FLOAT_EQ(ctrl->axis.x, -1.0f);
}

TEST_F(UnitCtrlTest, ScriptedJumpIsOneJump) {
    JumpCounter jumps;
    jumps.listen(world());
    eng::LogCapture log(engine().log);
    ctrl->CallJump();
    EXPECT_TRUE(log.contains("call jump"));
    frames(1);
    EXPECT_FALSE(ctrl->callJump);
    seconds(2.0f);
    EXPECT_EQ(jumps.count, 1);
}

TEST_F(UnitCtrlTest, MoveBugLatchesDirectionsUntilTheOtherIsTapped) {
    ctrl->AddMoveBugEvent();
    // No frame runs between down and up, so even a touch this short has to start the latched run.
    down(ctrl->leftButton.get());
    up(ctrl->leftButton.get());
    seconds(1.0f);
    EXPECT_FLOAT_EQ(ctrl->axis.x, -1.0f) << "still running left after the finger lifted";
    EXPECT_LT(feet().x, -4.0f);

    // Left wins when both directions are pressed, so the axis can reach 1 only if tapping right
    // also releases the latched left.
    down(ctrl->rightButton.get());
    up(ctrl->rightButton.get());
    frames(1);
    EXPECT_FLOAT_EQ(ctrl->axis.x, 1.0f);
    EXPECT_FALSE(ctrl->leftButton->isPress);

    // Removing the latch gives back normal buttons.
    ctrl->RemoveMoveBugEvent();
    down(ctrl->leftButton.get());
    up(ctrl->leftButton.get());
    frames(1);
    EXPECT_FLOAT_EQ(ctrl->axis.x, 0.0f);
}

TEST_F(UnitCtrlTest, DisabledMoveAndJumpButtonsRaiseNothingWhileDownAndActionStillWork) {
    int raised = 0;
    for (ButtonPress* b : {ctrl->leftButton.get(), ctrl->rightButton.get(), ctrl->jumpButton.get()}) {
        b->OnDownEvent.AddListener([&] { ++raised; });
        b->m_ExitEvent.AddListener([&] { ++raised; });
    }
    down(ctrl->leftButton.get());
    ctrl->EnableCtrlBtn(false);
    EXPECT_FALSE(ctrl->leftButton->isPress) << "a held button is let go";
    // The press and the forced release above may raise events of their own, so counting starts
    // again here.
    raised = 0;
    // The sequence ends on a down, which leaves all three buttons touched when the frame runs; a
    // button that still worked would show in the axes.
    for (ButtonPress* b : {ctrl->leftButton.get(), ctrl->rightButton.get(), ctrl->jumpButton.get()}) {
        down(b);
        up(b);
        down(b);
    }
    frames(1);
    EXPECT_EQ(raised, 0);
    EXPECT_FLOAT_EQ(ctrl->axis.x, 0.0f);
    EXPECT_FLOAT_EQ(ctrl->axis.y, 0.0f);

    int actions = 0;
    ctrl->actionButton->onButtonDown.AddListener([&] { ++actions; });
    down(ctrl->downButton.get());
    down(ctrl->actionButton.get());
    frames(1);
    EXPECT_FLOAT_EQ(ctrl->axis.y, -1.0f);
    EXPECT_EQ(actions, 1);
    EXPECT_TRUE(character->animatorObject->GetTrigger("TriggerQuickAttack"));
}

TEST_F(UnitCtrlTest, SecondTouchOfTheActionButtonRaisesAgainWithoutANewDown) {
    ButtonDown* action = ctrl->actionButton.get();
    int raised = 0;
    action->onButtonDown.AddListener([&] { ++raised; });
    down(action);
    EXPECT_TRUE(action->isButtonDown);
    frames(1);
    EXPECT_FALSE(action->isButtonDown) << "cleared at the end of the frame";
    // Touching again without lifting raises the event but leaves isButtonDown false. The flag
    // needs an up before the next down can set it.
    down(action);
    EXPECT_EQ(raised, 2);
    EXPECT_FALSE(action->isButtonDown);
    up(action);
    down(action);
    EXPECT_TRUE(action->isButtonDown);
}

TEST_F(UnitCtrlTest, HeldButtonRaisesItsListEveryFrame) {
    int raised = 0;
    ctrl->leftButton->m_voidEvent.AddListener([&] { ++raised; });
    down(ctrl->leftButton.get());
    frames(5);
    up(ctrl->leftButton.get());
    frames(3);
    // Five held frames give exactly five calls: the down and the up add none themselves, and
    // neither do the three frames after the release.
    EXPECT_EQ(raised, 5);
}

}  // namespace
}  // namespace game::test
