/*
 * Finds the unit controller through the play panel and calls its jump; when the panel or the
 * controller is missing, it logs a level data error instead.
 */
#include "game/scripting/events/EventUnitJump.h"

#include "engine/reflect/Reflect.h"
#include "game/scripting/events/PlayerAccess.h"
#include "game/scripting/events/ScriptError.h"

namespace game {

void EventUnitJump::Jump() {
    if (UnitCtrl* unitCtrl = currentUnitCtrl(world())) unitCtrl->CallJump();
    else levelDataError(*this, "there is no unit controller to jump with");
}

TRICKDOOR_REFLECT(EventUnitJump) { t.operation("Jump", &EventUnitJump::Jump); }

}  // namespace game
