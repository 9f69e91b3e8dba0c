#include "game/player/UnitCtrl.h"

#include "engine/host/EngineContext.h"
#include "engine/io/Log.h"
#include "engine/reflect/Reflect.h"
#include "engine/time/Clock.h"

namespace game {

namespace {
// An empty handle counts as not pressed, so a level may leave buttons out.
bool pressed(const eng::Handle<ButtonPress>& b) {
    const ButtonPress* button = b.get();
    return button && button->isPress;
}
// Touched this frame: a press and release between two frames still counts as one touch.
bool tapped(const eng::Handle<ButtonPress>& b) {
    const ButtonPress* button = b.get();
    return button && button->isDown;
}
bool shown(const eng::Component* c) { return c && c->isActiveAndEnabled(); }
bool fingerOn(const eng::Handle<ButtonPress>& b) {
    const ButtonPress* button = b.get();
    return button && button->isHeld;
}
void release(const eng::Handle<ButtonPress>& b) {
    if (ButtonPress* button = b.get()) button->isPress = false;
}
// Floats as the game's log prints them: "1", "-0.5".
std::string number(float v) {
    // to_string writes six decimals: "-0.500000" loses its zeros and becomes "-0.5", "1.000000"
    // becomes "1." and then "1", and a negative zero ends as "0".
    std::string s = std::to_string(v);
    s.erase(s.find_last_not_of('0') + 1);
    if (!s.empty() && s.back() == '.') s.pop_back();
    return s == "-0" ? "0" : s;
}
}  // namespace

// The button a key should press: the one set by SetKeyPlaces if there is one, otherwise the usual
// one. Down has no substitute.
ButtonPress* UnitCtrl::PlaceButton(Control c) const {
    switch (c) {
    case Control::Left: return placeLeft_ ? placeLeft_.get() : leftButton.get();
    case Control::Right: return placeRight_ ? placeRight_.get() : rightButton.get();
    case Control::Jump: return placeJump_ ? placeJump_.get() : jumpButton.get();
    case Control::Down: return downButton.get();
    default: return nullptr;
    }
}

// An empty handle gives a key its usual button back. A key already held still releases the button
// it pressed, because PressControl remembers it.
void UnitCtrl::SetKeyPlaces(eng::Handle<ButtonPress> atLeft, eng::Handle<ButtonPress> atRight,
                            eng::Handle<ButtonPress> atJump) {
    placeLeft_ = atLeft;
    placeRight_ = atRight;
    placeJump_ = atJump;
}

void UnitCtrl::PressControl(Control c, bool down) {
    const size_t i = size_t(c);
    if (!down) {
        // The release goes to the button recorded at the press, not to the one the key would find
        // now. If places or visibility changed in between, looking it up again would leave the
        // first button stuck down.
        if (ButtonPress* b = pressedPress_[i].get()) b->Release();
        if (ButtonDown* b = pressedDown_[i].get()) b->Release();
        pressedPress_[i].reset();
        pressedDown_[i].reset();
        return;
    }
    ButtonPress* press = nullptr;
    ButtonDown* tap = nullptr;
    switch (c) {
    case Control::Left:
    case Control::Right:
    case Control::Down:
        press = PlaceButton(c);
        break;
    case Control::Jump:
        press = PlaceButton(c);
        // Where the gravity button stands in for the jump button, the jump key presses it.
        if (!shown(press) && shown(reverseGravityButton.get())) {
            press = nullptr;
            tap = reverseGravityButton.get();
        }
        break;
    case Control::Action: tap = actionButton.get(); break;
    case Control::Gravity: tap = reverseGravityButton.get(); break;
    case Control::Count: break;
    }
    // A hidden or dead button takes the press and does nothing with it, as under a finger.
    if (press) press->Press();
    if (tap) tap->Press();
    pressedPress_[i].reset(press);
    pressedDown_[i].reset(tap);
}

// Called from both FixedUpdate and Update, but only the first call in a frame does the work.
// WentDown reports the same key press to every call in that frame, so a second pass would press
// the button again.
void UnitCtrl::PressFromDevices() {
    eng::EngineContext& e = engine();
    const uint64_t frame = e.time.frameCount();
    if (frame == devicesFrame_) return;
    devicesFrame_ = frame;
    for (size_t i = 0; i < size_t(Control::Count); ++i) {
        const Control c = Control(i);
        const bool held = ControlKeys::Held(e, c);
        const bool wentDown = ControlKeys::WentDown(e, c);
        bool& was = deviceHeld_[i];
        if (wentDown && was) PressControl(c, false);  // let go and pressed again since the last frame
        // A tap that began and ended since the last frame has wentDown without held, so it is
        // pressed here and released on the next line. A key held while was is false, as after
        // OnDisable, also counts as a new press.
        if (wentDown || (held && !was)) PressControl(c, true);
        if (!held && (was || wentDown)) PressControl(c, false);
        was = held;
    }
}

void UnitCtrl::FixedUpdate() {
    if (!isActiveAndEnabled()) return;
    PressFromDevices();
    eng::EngineContext& e = engine();
    // A key drives the character by itself only where it has no button.
    auto alone = [&e](const eng::Handle<ButtonPress>& b, Control c) { return !b && ControlKeys::Held(e, c); };
    bool held = false;
    if (pressed(leftButton) || alone(leftButton, Control::Left)) {
        axis.x = -(moveSpeed * float(reverse));
        held = true;
    } else if (pressed(rightButton) || alone(rightButton, Control::Right)) {
        axis.x = moveSpeed * float(reverse);
        held = true;
    } else {
        axis.x = 0;
    }
    isHorizontalStillPressed = held;

    // The jump button's isPress lasts one frame (one touch, one jump), so the vertical axis also
    // follows a finger (or key) resting on it, after the down button: held, it climbs a ladder.
    const bool downKeyAlone = !shown(downButton.get()) && ControlKeys::Held(e, Control::Down);
    if (pressed(jumpButton) || tapped(jumpButton) || alone(jumpButton, Control::Jump) || callJump) axis.y = jumpSpeed;
    else if (pressed(downButton) || tapped(downButton) || downKeyAlone) axis.y = -jumpSpeed;
    else if (fingerOn(jumpButton)) axis.y = jumpSpeed;
    else axis.y = 0;

    // Every step: the line is only put together when someone reads the log.
    // Put together in a kept buffer, so that a steady step allocates nothing with the log on either.
    if (engine().log.enabled()) {
        axisLine_.assign("axis.x = ");
        axisLine_ += number(axis.x);
        axisLine_ += "  press : ";
        axisLine_ += held ? "True" : "False";
        engine().log.info(axisLine_);
    }
    if (Character* c = curCharacter.get()) c->Move(axis, isHorizontalStillPressed);
}

void UnitCtrl::Update() {
    if (!isActiveAndEnabled()) return;
    PressFromDevices();
    eng::EngineContext& e = engine();
    Action action = Action::None;
    const bool jumpKeyAlone = !jumpButton && ControlKeys::WentDown(e, Control::Jump);
    if (pressed(jumpButton) || tapped(jumpButton) || jumpKeyAlone || callJump) action |= Action::Jump;
    // Cleared only after it has been read, so a requested jump reaches Perform once.
    callJump = false;
    // One touch of the jump button is one jump, however long it is held.
    release(jumpButton);
    const bool downKeyAlone = !shown(downButton.get()) && ControlKeys::WentDown(e, Control::Down);
    // axis.y comes from the last physics step. If jump and down were both pressed there, jump won
    // and axis.y is jumpSpeed, so no drop is added to the jump.
    if ((pressed(downButton) || tapped(downButton) || downKeyAlone) && axis.y < 0) action |= Action::JumpDown;
    const ButtonDown* act = actionButton.get();
    const bool actionKeyAlone = !shown(act) && ControlKeys::WentDown(e, Control::Action);
    if ((act && act->isButtonDown) || actionKeyAlone) action |= Action::QuickAttack;
    if (Character* c = curCharacter.get()) c->Perform(action);
}

// Lets go of everything the keys hold and stops the character, which would otherwise be left with
// the last axis it was given. Resetting the frame mark lets the devices be read again even if this
// is re-enabled within the same frame.
void UnitCtrl::OnDisable() {
    for (size_t i = 0; i < size_t(Control::Count); ++i)
        if (deviceHeld_[i]) PressControl(Control(i), false);
    deviceHeld_.fill(false);
    devicesFrame_ = UINT64_MAX;
    axis = glm::vec2(0.0f);
    isHorizontalStillPressed = false;
    callJump = false;
    if (Character* c = curCharacter.get()) c->Move(axis, false);
}

void UnitCtrl::OnDestroy() { RemoveMoveBugEvent(); }

void UnitCtrl::CallJump() {
    engine().log.info("call jump");
    callJump = true;
}

// Covers left, right and jump only. isPress is cleared when enabling as well as disabling, so no
// press from before the switch carries over.
void UnitCtrl::EnableCtrlBtn(bool isEnable) {
    for (const eng::Handle<ButtonPress>* b : {&leftButton, &rightButton, &jumpButton})
        if (ButtonPress* button = b->get()) {
            button->setEnabled(isEnable);
            button->isPress = false;
        }
}

void UnitCtrl::ResetMoveBtn() {
    release(leftButton);
    release(rightButton);
}

// Makes walking sticky: a button's m_ExitEvent sets its isPress back to true, so the character
// keeps going until the other direction goes down and clears it. The call to RemoveMoveBugEvent
// keeps a repeated call from doubling the listeners.
void UnitCtrl::AddMoveBugEvent() {
    ResetMoveBtn();
    RemoveMoveBugEvent();  // never twice
    auto add = [this](const eng::Handle<ButtonPress>& b, eng::VoidEvent ButtonPress::*list, void (UnitCtrl::*fn)()) {
        ButtonPress* button = b.get();
        if (!button) return;
        // The listener holds a handle instead of this, so an event raised after the component is
        // gone finds null and does nothing.
        eng::Handle<UnitCtrl> self(this);
        const auto id = (button->*list).AddListener([self, fn] {
            if (UnitCtrl* u = self.get()) (u->*fn)();
        });
        // The button is stored with its list and id, so removal reaches the right one even if
        // leftButton or rightButton is reassigned later.
        moveBugListeners_.push_back(Latch{b, list, id});
    };
    add(leftButton, &ButtonPress::OnDownEvent, &UnitCtrl::MoveLeftDownBugEvent);
    add(leftButton, &ButtonPress::m_ExitEvent, &UnitCtrl::MoveLeftUpBugEvent);
    add(rightButton, &ButtonPress::OnDownEvent, &UnitCtrl::MoveRightDownBugEvent);
    add(rightButton, &ButtonPress::m_ExitEvent, &UnitCtrl::MoveRightUpBugEvent);
}

// Clearing the presses also ends a walk the latch was keeping up. Buttons that no longer exist are
// skipped.
void UnitCtrl::RemoveMoveBugEvent() {
    ResetMoveBtn();
    for (const Latch& l : moveBugListeners_)
        if (ButtonPress* button = l.button.get()) (button->*l.list).RemoveListener(l.id);
    moveBugListeners_.clear();
}

void UnitCtrl::MoveLeftDownBugEvent() { release(rightButton); }
void UnitCtrl::MoveLeftUpBugEvent() {
    if (ButtonPress* b = leftButton.get()) b->isPress = true;
}
void UnitCtrl::MoveRightDownBugEvent() { release(leftButton); }
void UnitCtrl::MoveRightUpBugEvent() {
    if (ButtonPress* b = rightButton.get()) b->isPress = true;
}

// Lists the wiring and tuning values; the axis, callJump and the device state are run-time only
// and stay out.
TRICKDOOR_REFLECT(UnitCtrl) {
    t.field("leftButton", &UnitCtrl::leftButton);
    t.field("rightButton", &UnitCtrl::rightButton);
    t.field("jumpButton", &UnitCtrl::jumpButton);
    t.field("downButton", &UnitCtrl::downButton);
    t.field("actionButton", &UnitCtrl::actionButton);
    t.field("reverseGravityButton", &UnitCtrl::reverseGravityButton);
    t.field("curCharacter", &UnitCtrl::curCharacter);
    t.field("dragUnitComponent", &UnitCtrl::dragUnitComponent);
    t.field("moveSpeed", &UnitCtrl::moveSpeed);
    t.field("jumpSpeed", &UnitCtrl::jumpSpeed);
    t.field("reverse", &UnitCtrl::reverse);
    t.operation("CallJump", &UnitCtrl::CallJump);
    t.operation("EnableCtrlBtn", &UnitCtrl::EnableCtrlBtn);
    t.operation("ResetMoveBtn", &UnitCtrl::ResetMoveBtn);
    t.operation("AddMoveBugEvent", &UnitCtrl::AddMoveBugEvent);
    t.operation("RemoveMoveBugEvent", &UnitCtrl::RemoveMoveBugEvent);
}

}  // namespace game
