#pragma once
// The events reach the player through the game controller: its character and the play panel's
// unit controller. Either may be missing (a level loaded on its own); callers check.
#include "game/core/GameCtrl.h"
#include "game/player/Character.h"
#include "game/player/UnitCtrl.h"
#include "game/ui/panels/PlayPanel.h"

namespace game {

inline Character* currentCharacter(eng::World& world) { return GameCtrl::Instance(world)->curCharacter.get(); }

inline PlayPanel* currentPlayPanel(eng::World& world) { return GameCtrl::Instance(world)->playPanel.get(); }

inline UnitCtrl* currentUnitCtrl(eng::World& world) {
    PlayPanel* panel = currentPlayPanel(world);
    return panel ? panel->unitCtrl.get() : nullptr;
}

}  // namespace game
