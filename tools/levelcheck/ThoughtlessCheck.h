#pragma once
// `levelcheck --thoughtless`: plays every thoughtless strategy (game/replay/Thoughtless.h)
// against every level file, headless at the game's 30 fps, each strategy in a fresh copy of
// one started game (a forked process), several at once. Prints one line per win:
//
//   Level_WallMove: right: win in 7.13 s, not declared
//   Level_Easy: right+jump/0.8: win in 3.20 s, declared: <reason>
//
// then "N levels x M strategies: W wins, U not declared". Fails when a win is not declared, a
// declaration names no strategy, or a play crashes.
#include <string>
#include <vector>

namespace eng {
class EngineContext;
}

namespace levelcheck {

struct ThoughtlessOptions {
    std::vector<std::string> levels;      // only these (resource names); all when empty
    std::vector<std::string> strategies;  // only these names or families; all when empty
    int jobs = 0;                         // plays at once; 0: the machine's cores, at most 4
    bool verbose = false;                 // a line for every play, not just the wins
};

// Exit code: 0 when every win is declared, 1 otherwise.
int runThoughtless(eng::EngineContext& engine, const ThoughtlessOptions& options);

}  // namespace levelcheck
