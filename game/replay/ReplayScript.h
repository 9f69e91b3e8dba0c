#pragma once
// A recorded play of one level: input over game time and the outcome it must reach.
//
//   { "level": "Level_Easy", "expect": "win", "within": 15,
//     "input": [ { "at": 0.0, "hold": "right" }, { "at": 1.2, "press": "jump" },
//                { "at": 4.0, "release": "right" }, { "at": 4.5, "tap": [6.5, -3] },
//                { "at": 5.0, "key": "D" }, { "at": 5.5, "keyup": "D" },
//                { "at": 6.0, "drag": [[0, 0], [3, 2]], "time": 0.5 },
//                { "at": 7.0, "click": "PausePanel/ContinueBtn" } ] }
//
// Buttons are the play panel's: left, right, jump, down, action, gravity.
#include <glm/glm.hpp>
#include <optional>
#include <string>
#include <vector>

namespace game {

enum class ReplayOutcome { Win, Lose, None };
const char* outcomeName(ReplayOutcome o);

struct ReplayStep {
    enum class Kind { Hold, Release, Press, KeyDown, KeyUp, Tap, Drag, Click };
    double at = 0;       // game seconds after the level started
    Kind kind = Kind::Hold;
    std::string name;    // button, key or UI path
    glm::vec2 from{0}, to{0};
    float duration = 0;  // drags
};

struct ReplayScript {
    std::string level;
    ReplayOutcome expect = ReplayOutcome::Win;
    double within = 60;  // give up after this many game seconds
    std::vector<ReplayStep> steps;  // sorted by time, stable

    // Parses a replay file's text; nullopt with a message naming the step on bad data.
    static std::optional<ReplayScript> parse(const std::string& text, const std::string& fileName, std::string& error);
};

// Where a replay's steps land: the game binds these to its real controls.
class ReplayInput {
public:
    virtual ~ReplayInput() = default;
    virtual void setButton(const std::string& button, bool held) = 0;
    virtual void setKey(const std::string& key, bool held) = 0;
    virtual void pointerDownAt(glm::vec2 world) = 0;
    virtual void pointerMoveTo(glm::vec2 world) = 0;
    virtual void pointerUpAt(glm::vec2 world) = 0;
    virtual bool click(const std::string& uiPath) = 0;  // false when no such button is shown
};

// Plays a script's steps as game time passes; call advance() once per frame.
class ReplayPlayer {
public:
    ReplayPlayer(const ReplayScript& script, ReplayInput& input) : script_(script), input_(input) {}
    void advance(double levelTime);
    bool finished() const { return next_ >= script_.steps.size() && pending_.empty(); }

private:
    struct Pending {
        double at;
        int phase;  // what to do next for a tap or drag
        const ReplayStep* step;
    };
    const ReplayScript& script_;
    ReplayInput& input_;
    size_t next_ = 0;
    std::vector<Pending> pending_;
};

}  // namespace game
