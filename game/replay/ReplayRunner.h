#pragma once
// `trickdoor --headless --replay FILE`: plays a recorded input script in the headless game and
// reports the level's outcome as the last line: "result: win|lose|none (T s)".
#include "engine/host/CommandLine.h"

namespace game {

// Exit code 0 only when the outcome is the one the file expects; 2 when the file is unusable.
int runReplay(const eng::CommandLine& commandLine);

}  // namespace game
