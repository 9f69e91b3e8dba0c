/*
 * Passes the result to GameCtrl and then switches to GameResult, the state that makes a later call
 * return at once, so the first result stands.
 */
#include "game/scripting/events/EventResult.h"

#include "engine/reflect/Reflect.h"
#include "game/core/GameCtrl.h"

namespace game {

void EventResult::Result(bool result) {
    GameCtrl* ctrl = GameCtrl::Instance(world());
    if (ctrl->GameState() == EGameState::GameResult) return;  // a level ends only once
    ctrl->GameOver(result);
    ctrl->ChangeGameState(EGameState::GameResult);
}

TRICKDOOR_REFLECT(EventResult) { t.operation("Result", &EventResult::Result); }

}  // namespace game
