/*
 * Feeds replay scripts, written as JSON text, to the parser and plays the good ones against a
 * recorder in place of the game. A test parses the text, builds a player over the recorder, and
 * then steps the clock in 0.02 s frames, comparing the recorded lines with the expected ones. The
 * recorder's clock must be set before each advance, since it stamps whatever the player sends
 * during that call. Broken scripts stop at the parser, where the error text is checked instead.
 */
#include <gtest/gtest.h>

#include "game/replay/ReplayScript.h"

namespace game {
namespace {

// Turns each input call into one line of text, the time in hundredths of a second followed by the
// action, so a whole replay can be compared as a list of strings.
struct RecordingInput : ReplayInput {
    std::vector<std::string> seen;
    double now = 0;
    // Adding 0.5 before the cut to int rounds to the nearest hundredth. Frame 28 is 28 * 0.02 =
    // 0.56 s, and it must read 56 even if the product lands a hair below.
    void note(const std::string& s) { seen.push_back(std::to_string(int(now * 100 + 0.5)) + " " + s); }
    void setButton(const std::string& b, bool held) override { note((held ? "down " : "up ") + b); }
    void setKey(const std::string& k, bool held) override { note((held ? "key " : "keyup ") + k); }
    void pointerDownAt(glm::vec2 p) override { note("pdown " + std::to_string(int(p.x))); }
    void pointerMoveTo(glm::vec2 p) override { note("pmove " + std::to_string(int(p.x))); }
    void pointerUpAt(glm::vec2 p) override { note("pup " + std::to_string(int(p.x))); }
    bool click(const std::string& path) override { note("click " + path); return true; }
};

TEST(ReplayScript, PlaysStepsInTimeOrderWithShortTapsAndPresses) {
    std::string err;
    // The jump at 0.5 is listed before the hold at 0.0 on purpose, so the player cannot just
    // follow file order.
    auto s = ReplayScript::parse(R"({ "level": "Level_Easy", "expect": "lose", "within": 9,
        "input": [ { "at": 0.5, "press": "jump" }, { "at": 0.0, "hold": "right" },
                   { "at": 1.0, "tap": [6, -3] }, { "at": 1.0, "click": "Pause" } ] })",
                                 "x.json", err);
    ASSERT_TRUE(s) << err;
    EXPECT_EQ(s->expect, ReplayOutcome::Lose);
    EXPECT_EQ(s->within, 9);
    RecordingInput in;
    ReplayPlayer player(*s, in);
    // Frame 60 is 1.2 s, late enough for the tap's release at 1.06.
    for (int f = 0; f <= 60; ++f) {
        in.now = f * 0.02;
        player.advance(in.now);
    }
    EXPECT_TRUE(player.finished());
    // A press and a tap both let go 0.06 s after they begin, three frames later: 50 to 56 and 100
    // to 106. The hold has no up line because nothing in the script releases it. The tap and the
    // click share 1.0 s and come out in the order they were written.
    EXPECT_EQ(in.seen, (std::vector<std::string>{"0 down right", "50 down jump", "56 up jump", "100 pdown 6",
                                                 "100 click Pause", "106 pup 6"}));
}

TEST(ReplayScript, DragMovesAlongTheLineAndLetsGoAtTheEnd) {
    std::string err;
    auto s = ReplayScript::parse(R"({ "level": "L", "input": [ { "at": 0, "drag": [[0, 0], [4, 0]], "time": 0.1 } ] })",
                                 "x.json", err);
    ASSERT_TRUE(s) << err;
    RecordingInput in;
    ReplayPlayer player(*s, in);
    for (int f = 0; f <= 10; ++f) {
        in.now = f * 0.02;
        player.advance(in.now);
    }
    // At least one move has to fall between the down and the up. Its position is left open, since
    // the recorder cuts x to a whole number.
    ASSERT_GE(in.seen.size(), 3u);
    EXPECT_EQ(in.seen.front(), "0 pdown 0");
    // The finger lifts at 0.1 s on the end point itself, x 4, not on some position short of it.
    EXPECT_EQ(in.seen.back(), "10 pup 4");
}

// Every field is checked for its type and range: nothing in a replay file escapes as an exception,
// and no number makes a replay endless.
TEST(ReplayScript, BrokenFilesAreRefusedWithTheStepNamed) {
    // Pairs a broken script with a piece of the message it must give. Steps are counted from 0, so
    // "input 1" is the second one. The large numbers fail in different ways: 1e999 overflows while
    // the JSON is read, 1e300 is a valid double but no acceptable time, and 1e39 is beyond the
    // largest float, about 3.4e38, so it cannot be a coordinate.
    const std::pair<std::string, const char*> cases[] = {
        {R"({ "input": [] })", "needs \"level\""},
        {R"({ "level": 3 })", "needs \"level\""},
        {R"([ "level" ])", "a replay is a JSON object"},
        {R"({ "level": "L", "speed": 2 })", "unknown key \"speed\""},
        {R"({ "level": "L", "expect": "maybe" })", "\"expect\""},
        {R"({ "level": "L", "expect": 1 })", "\"expect\""},
        {R"({ "level": "L", "within": 1e300 })", "\"within\" must be a number of seconds"},
        {R"({ "level": "L", "within": 0 })", "\"within\" must be a number of seconds"},
        {R"({ "level": "L", "within": "10" })", "\"within\" must be a number of seconds"},
        {R"({ "level": "L", "within": 1e999 })", "bad.json: number overflow"},
        {R"({ "level": "L", "input": 5 })", "\"input\" must be an array"},
        {R"({ "level": "L", "input": [ 5 ] })", "input 0: a step is a JSON object"},
        {R"({ "level": "L", "input": [ { "hold": "right" } ] })", "input 0: \"at\" must be"},
        {R"({ "level": "L", "input": [ { "at": -1, "hold": "right" } ] })", "input 0: \"at\" must be"},
        {R"({ "level": "L", "input": [ { "at": 1e300, "hold": "right" } ] })", "input 0: \"at\" must be"},
        {R"({ "level": "L", "input": [ { "at": 1, "hold": "right", "tap": [1, 2] } ] })", "input 0: needs exactly one"},
        {R"({ "level": "L", "input": [ { "at": 1 } ] })", "input 0: needs exactly one"},
        {R"({ "level": "L", "input": [ { "at": 1, "hold": 2 } ] })", "input 0: \"hold\" must name"},
        {R"({ "level": "L", "input": [ { "at": 1, "tap": [1] } ] })", "input 0: \"tap\" must be [x, y]"},
        {R"({ "level": "L", "input": [ { "at": 1, "tap": [1e39, 0] } ] })", "input 0: \"tap\" must be [x, y]"},
        {R"({ "level": "L", "input": [ { "at": 1, "drag": [[0, 0], 1] } ] })", "input 0: \"drag\" must be"},
        {R"({ "level": "L", "input": [ { "at": 1, "drag": [[0, 0], [1, 1]], "time": "x" } ] })", "input 0: \"time\""},
        {R"({ "level": "L", "input": [ { "at": 1, "drag": [[0, 0], [1, 1]], "time": 0 } ] })", "input 0: \"time\""},
        {R"({ "level": "L", "input": [ { "at": 1, "tap": [0, 0], "time": 1 } ] })", "\"time\" belongs to a drag"},
        {R"({ "level": "L", "input": [ { "at": 0, "hold": "right" }, { "at": 1, "wait": 1 } ] })",
         "input 1: unknown key \"wait\""},
        {R"({ "level": "L", )", "bad.json:1:"},
        {R"({ "level": "L", "within": 18446744073709551616 })", "\"within\" must be"},
    };
    for (auto& [text, message] : cases) {
        std::string err;
        EXPECT_FALSE(ReplayScript::parse(text, "bad.json", err)) << text;
        EXPECT_NE(err.find(message), std::string::npos) << text << "\n" << err;
        // A result of 0 from rfind with start 0 means that the message begins with the file name,
        // whichever stage refused the script.
        EXPECT_EQ(err.rfind("bad.json", 0), 0u) << err;
    }
}

}  // namespace
}  // namespace game
