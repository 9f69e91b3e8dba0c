#pragma once
// What a level declares about thoughtless play (levelcheck --thoughtless): the strategies, or
// families of them, that its trick lets win, each with the reason. In the level file, on the
// Level root:
//
//   "thoughtlessWins": { "wait+right": "waiting is the trick: the door opens by itself" }
//
// A reason that begins with "temporary:" marks an exception that is still to be fixed.
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

namespace eng {
struct LoadContext;
}

namespace game {

struct ThoughtlessWin {
    std::string strategy;  // a strategy ("right+jump/0.8") or a family ("right+jump")
    std::string reason;    // one line: why the trick allows it

    bool temporary() const { return reason.rfind("temporary:", 0) == 0; }
};

struct ThoughtlessWins {
    std::vector<ThoughtlessWin> list;  // sorted by name

    // Level-data reader: an object of names to non-empty reasons.
    static bool readFrom(const nlohmann::json& j, ThoughtlessWins& out, eng::LoadContext& ctx, std::string& error);
};

}  // namespace game
