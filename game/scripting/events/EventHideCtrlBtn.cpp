/*
 * Switches the button objects of the current play panel on or off, and on hiding also resets the
 * movement of the panel's unit controller. Without a panel both operations only report a level
 * data error.
 */
#include "game/scripting/events/EventHideCtrlBtn.h"

#include "engine/reflect/Reflect.h"
#include "game/scripting/events/PlayerAccess.h"
#include "game/scripting/events/ScriptError.h"

namespace game {

namespace {
// A button the panel does not have is skipped, and the others are still switched.
void showButtons(PlayPanel& panel, bool on) {
    for (const eng::Handle<ButtonPress>* b : {&panel.jumpBtn, &panel.leftBtn, &panel.rightBtn})
        if (ButtonPress* button = b->get()) button->gameObject().SetActive(on);
}
}  // namespace

void EventHideCtrlBtn::ShowCtrlBtn() {
    if (PlayPanel* panel = currentPlayPanel(world())) showButtons(*panel, true);
    else levelDataError(*this, "there is no play panel");
}

void EventHideCtrlBtn::HideCtrlBtn() {
    PlayPanel* panel = currentPlayPanel(world());
    if (!panel) {
        levelDataError(*this, "there is no play panel");
        return;
    }
    showButtons(*panel, false);
    // A panel without a unit controller still gets its buttons hidden, and no error is reported.
    if (UnitCtrl* unitCtrl = panel->unitCtrl.get()) unitCtrl->ResetMoveBtn();
}

TRICKDOOR_REFLECT(EventHideCtrlBtn) {
    t.operation("ShowCtrlBtn", &EventHideCtrlBtn::ShowCtrlBtn);
    t.operation("HideCtrlBtn", &EventHideCtrlBtn::HideCtrlBtn);
}

}  // namespace game
