/*
 * Switches the control buttons of the current unit controller on or off without touching their
 * visibility. The three single-button operations share one helper, while the operation for all of
 * them goes through the controller's own method; each reports a level data error when there is no
 * controller.
 */
#include "game/scripting/events/EventCtrlBtn.h"

#include "engine/reflect/Reflect.h"
#include "game/scripting/events/PlayerAccess.h"
#include "game/scripting/events/ScriptError.h"

namespace game {

namespace {
// The member pointer picks which button of the controller to change. A controller that lacks that
// button is left as it is, without an error.
void enableButton(const eng::Component& self, eng::Handle<ButtonPress> UnitCtrl::*which, bool isEnable) {
    UnitCtrl* unitCtrl = currentUnitCtrl(self.world());
    if (!unitCtrl) {
        levelDataError(self, "there is no unit controller");
        return;
    }
    if (ButtonPress* button = (unitCtrl->*which).get()) {
        button->setEnabled(isEnable);
        // Cleared in both directions: a button disabled while held does not stay pressed, and an
        // enabled one starts out released.
        button->isPress = false;
    }
}
}  // namespace

void EventCtrlBtn::EnableJumpBtn(bool isEnable) { enableButton(*this, &UnitCtrl::jumpButton, isEnable); }
void EventCtrlBtn::EnableLeftBtn(bool isEnable) { enableButton(*this, &UnitCtrl::leftButton, isEnable); }
void EventCtrlBtn::EnableRightBtn(bool isEnable) { enableButton(*this, &UnitCtrl::rightButton, isEnable); }

void EventCtrlBtn::EnableAllCtrlBtn(bool isEnable) {
    if (UnitCtrl* unitCtrl = currentUnitCtrl(world())) unitCtrl->EnableCtrlBtn(isEnable);
    else levelDataError(*this, "there is no unit controller");
}

TRICKDOOR_REFLECT(EventCtrlBtn) {
    t.operation("EnableJumpBtn", &EventCtrlBtn::EnableJumpBtn);
    t.operation("EnableLeftBtn", &EventCtrlBtn::EnableLeftBtn);
    t.operation("EnableRightBtn", &EventCtrlBtn::EnableRightBtn);
    t.operation("EnableAllCtrlBtn", &EventCtrlBtn::EnableAllCtrlBtn);
}

}  // namespace game
