#pragma once
// `trickdoor --headless --replay FILE`: plays a recorded input script in the headless game and
// reports the level's outcome as the last line: "result: win|lose|none (T s)". Without --headless
// it plays in the window at real speed. Given more than once, the scripts play one after another
// in one session, each preceded by a "replay: LEVEL" line.
//
// With --jobs N (headless only) each script plays in an engine context of its own, made and
// destroyed for it on one of N threads, on preferences of its own in a temporary folder. The
// lines are the one session's, printed in the order the files were given.
#include "engine/host/CommandLine.h"

namespace eng {
class EngineContext;
}

namespace game {

// Exit code 0 only when every outcome is the one its file expects; 2 when a file is unusable.
int runReplay(eng::EngineContext& engine, const eng::CommandLine& commandLine);

// The same for --jobs: makes a context per replay itself, so the caller makes none.
int runReplayJobs(const eng::CommandLine& commandLine);

}  // namespace game
