/*
 * Reads the current level id from the game controller and hands that same id back through its
 * max-level update.
 */
#include "game/scripting/events/EventSetMaxLevel.h"

#include "engine/reflect/Reflect.h"
#include "game/core/GameCtrl.h"

namespace game {

void EventSetMaxLevel::SetMaxLevel() {
    GameCtrl* ctrl = GameCtrl::Instance(world());
    ctrl->UpdateMaxLevelId(ctrl->CurLevelId());
}

TRICKDOOR_REFLECT(EventSetMaxLevel) { t.operation("SetMaxLevel", &EventSetMaxLevel::SetMaxLevel); }

}  // namespace game
