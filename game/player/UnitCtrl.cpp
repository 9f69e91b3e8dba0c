#include "game/player/UnitCtrl.h"

#include "engine/input/Input.h"
#include "engine/io/Log.h"
#include "engine/reflect/Reflect.h"

namespace game {

namespace {
bool pressed(const eng::Handle<ButtonPress>& b) {
    const ButtonPress* button = b.get();
    return button && button->isPress;
}
// On the desktop a key is the player's button: a key works only while its button does, so a
// level that hides or kills a button (or swaps the jump button for the gravity button) takes
// the key with it. Without a button at all the key works alone.
bool usable(const eng::Handle<ButtonPress>& b) {
    const ButtonPress* button = b.get();
    return !button || button->isActiveAndEnabled();
}
bool fingerOn(const eng::Handle<ButtonPress>& b) {
    const ButtonPress* button = b.get();
    return button && button->isHeld;
}
void release(const eng::Handle<ButtonPress>& b) {
    if (ButtonPress* button = b.get()) button->isPress = false;
}
// Floats as the game's log prints them: "1", "-0.5".
std::string number(float v) {
    std::string s = std::to_string(v);
    s.erase(s.find_last_not_of('0') + 1);
    if (!s.empty() && s.back() == '.') s.pop_back();
    return s == "-0" ? "0" : s;
}
}  // namespace

void UnitCtrl::FixedUpdate() {
    if (!isActiveAndEnabled()) return;
    using eng::Input;
    using eng::Key;
    bool held = false;
    if ((usable(leftButton) && Input::getKey(Key::A)) || pressed(leftButton)) {
        axis.x = -(moveSpeed * float(reverse));
        held = true;
    } else if ((usable(rightButton) && Input::getKey(Key::D)) || pressed(rightButton)) {
        axis.x = moveSpeed * float(reverse);
        held = true;
    } else {
        axis.x = 0;
    }
    isHorizontalStillPressed = held;

    // The jump button's isPress lasts one frame (one touch, one jump), so the vertical axis also
    // follows a finger resting on it, after the down button: held, it climbs a ladder as a held
    // W key does.
    if ((usable(jumpButton) && Input::getKey(Key::W)) || pressed(jumpButton) || callJump) axis.y = jumpSpeed;
    else if (Input::getKey(Key::S) || pressed(downButton)) axis.y = -jumpSpeed;
    else if (fingerOn(jumpButton)) axis.y = jumpSpeed;
    else axis.y = 0;

    // Every step: the line is only put together when someone reads the log.
    if (eng::log::enabled()) eng::log::info("axis.x = " + number(axis.x) + "  press : " + (held ? "True" : "False"));
    if (Character* c = curCharacter.get()) c->Move(axis, isHorizontalStillPressed);
}

void UnitCtrl::Update() {
    if (!isActiveAndEnabled()) return;
    using eng::Input;
    using eng::Key;
    Action action = Action::None;
    if ((usable(jumpButton) && Input::getKeyDown(Key::W)) || pressed(jumpButton) || callJump) action |= Action::Jump;
    callJump = false;
    // One touch of the jump button is one jump, however long it is held.
    release(jumpButton);
    if ((Input::getKeyDown(Key::S) || pressed(downButton)) && axis.y < 0) action |= Action::JumpDown;
    const ButtonDown* act = actionButton.get();
    if (Input::getKeyDown(Key::F) || (act && act->isButtonDown)) action |= Action::QuickAttack;
    // Where the gravity button stands in for the jump button, W presses it.
    if (ButtonDown* gravity = reverseGravityButton.get();
        gravity && gravity->isActiveAndEnabled() && !usable(jumpButton) && Input::getKeyDown(Key::W))
        gravity->onButtonDown.Invoke();
    if (Character* c = curCharacter.get()) c->Perform(action);
}

void UnitCtrl::OnDestroy() { RemoveMoveBugEvent(); }

void UnitCtrl::CallJump() {
    eng::log::info("call jump");
    callJump = true;
}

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

void UnitCtrl::AddMoveBugEvent() {
    ResetMoveBtn();
    RemoveMoveBugEvent();  // never twice
    auto add = [this](const eng::Handle<ButtonPress>& b, eng::VoidEvent ButtonPress::*list, void (UnitCtrl::*fn)()) {
        ButtonPress* button = b.get();
        if (!button) return;
        eng::Handle<UnitCtrl> self(this);
        const auto id = (button->*list).AddListener([self, fn] {
            if (UnitCtrl* u = self.get()) (u->*fn)();
        });
        moveBugListeners_.push_back(Latch{b, list, id});
    };
    add(leftButton, &ButtonPress::OnDownEvent, &UnitCtrl::MoveLeftDownBugEvent);
    add(leftButton, &ButtonPress::m_ExitEvent, &UnitCtrl::MoveLeftUpBugEvent);
    add(rightButton, &ButtonPress::OnDownEvent, &UnitCtrl::MoveRightDownBugEvent);
    add(rightButton, &ButtonPress::m_ExitEvent, &UnitCtrl::MoveRightUpBugEvent);
}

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
