#pragma once
// Thoughtless play: the inputs of someone who does not think about the trick. Doing nothing,
// holding one direction, jumping in place or on the run at a steady beat, waiting a while and
// then walking, mashing buttons at random. `levelcheck --thoughtless` plays every one of them
// against every level; a level that one of them wins must say so in its own file, with the
// reason its trick allows it (the Level root's `thoughtlessWins`), or the check fails.
//
// Names are short: "idle", "left", "right", "down", "wait+left", "wait+right", "jump/0.3",
// "right+jump/0.8", "mash/2" press the on-screen buttons; "key:D", "key:Space/0.5",
// "key:D+W/1.1", "keymash/3" press keys, as the window reports them. The part before the slash
// is the strategy's family; a level may declare a whole family ("right+jump", "key:D+W") or one
// strategy ("right+jump/1.7").
#include <string>
#include <vector>

#include "game/replay/ReplayScript.h"

namespace game {

struct ThoughtlessWins;
struct ThoughtlessWin;

inline constexpr double kThoughtlessSeconds = 30;  // how long each strategy plays a level
inline constexpr int kThoughtlessFps = 30;         // the game's own frame rate target

struct ThoughtlessStrategy {
    std::string name;    // "right+jump/0.8"
    std::string family;  // "right+jump"; the name itself when it has no beat or seed
    ReplayScript script;  // its input over kThoughtlessSeconds, the level left empty
};

// The whole set in a fixed order, the same on every run and machine (the mashes are seeded).
const std::vector<ThoughtlessStrategy>& thoughtlessStrategies();

// True when the name is that of a strategy or of a family of them.
bool isThoughtlessName(const std::string& name);

// The level's declaration that covers the strategy (its own name or its family), or null.
const ThoughtlessWin* findThoughtlessDeclaration(const ThoughtlessWins& wins, const ThoughtlessStrategy& strategy);

}  // namespace game
