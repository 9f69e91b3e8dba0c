#pragma once
// `trickdoor --headless --whole-game`: the whole game as a player goes through it. From the start
// panel it presses Play, then wins every level of the catalogue in order with that level's own
// recorded solution (resources/Replay/<level>.win.json), going on each time with the result
// panel's Next button and closing the interstitials that come up on the way. After the last level
// it checks the end of the catalogue: no Next on its result panel; home, the level select opens on
// its last page without a right button; Play opens the last level again.
//
// One "replay: LEVEL" and one "result: ..." line per level, then "whole game: N levels won" (or
// "whole game: stopped: why"). Exit code 0 only when everything went as described; 2 when a
// level has no usable win replay. Without --headless it plays in the window at real speed.
#include "engine/host/CommandLine.h"

namespace eng {
class EngineContext;
}

namespace game {

int runWholeGame(eng::EngineContext& engine, const eng::CommandLine& commandLine);

}  // namespace game
