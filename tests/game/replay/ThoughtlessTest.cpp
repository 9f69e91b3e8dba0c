#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <set>

#include "engine/reflect/LoadContext.h"
#include "game/core/ThoughtlessWins.h"
#include "game/replay/Thoughtless.h"

namespace game {
namespace {

// Finds a strategy by its full name. An unknown name fails the test but still returns the first
// entry, so callers get a valid reference; that needs a list that is not empty and that outlives
// this call.
const ThoughtlessStrategy& strategy(const std::string& name) {
    for (const ThoughtlessStrategy& s : thoughtlessStrategies())
        if (s.name == name) return s;
    ADD_FAILURE() << "no strategy " << name;
    return thoughtlessStrategies().front();
}

TEST(Thoughtless, EveryStrategyPlaysWithinItsTimeUnderItsOwnNameAndFamily) {
    std::set<std::string> names;
    for (const ThoughtlessStrategy& s : thoughtlessStrategies()) {
        EXPECT_TRUE(names.insert(s.name).second) << "twice: " << s.name;
        EXPECT_EQ(s.name.substr(0, s.name.find('/')), s.family) << s.name;
        EXPECT_EQ(s.script.within, kThoughtlessSeconds) << s.name;
        for (const ReplayStep& step : s.script.steps) {
            EXPECT_GE(step.at, 0) << s.name;
            EXPECT_LT(step.at, kThoughtlessSeconds) << s.name;
        }
        EXPECT_TRUE(std::is_sorted(s.script.steps.begin(), s.script.steps.end(),
                                   [](const ReplayStep& a, const ReplayStep& b) { return a.at < b.at; }))
            << s.name;
    }
    for (const char* wanted : {"idle", "left", "right", "down", "wait+left", "wait+right", "jump/0.3", "left+jump/0.8",
                               "right+jump/1.7", "mash/1", "key:D", "key:S", "key:Space/0.5", "key:D+W/1.1", "key:Left+Up/0.3",
                               "keymash/4"})
        EXPECT_TRUE(names.count(wanted)) << wanted;
    EXPECT_TRUE(strategy("idle").script.steps.empty());
}

bool isJumpKey(const std::string& key) { return key == "Space" || key == "W" || key == "Up"; }

// A mash is one thumb on the arrows: never both directions at once, every hold let go before the
// next; on the keys every jump key goes up again before it is pressed anew.
TEST(Thoughtless, MashesHoldOneDirectionAtATimeAndDifferBySeed) {
    std::vector<std::vector<std::string>> seen;
    for (const char* name : {"mash/1", "mash/2", "mash/3", "mash/4", "keymash/1", "keymash/2", "keymash/3", "keymash/4"}) {
        std::string held;
        std::set<std::string> jumpKeysDown;
        std::vector<std::string> presses;
        for (const ReplayStep& step : strategy(name).script.steps) {
            const bool down = step.kind == ReplayStep::Kind::Hold || step.kind == ReplayStep::Kind::KeyDown;
            const bool up = step.kind == ReplayStep::Kind::Release || step.kind == ReplayStep::Kind::KeyUp;
            if (isJumpKey(step.name)) {
                if (down) EXPECT_TRUE(jumpKeysDown.insert(step.name).second) << name << " at " << step.at;
                if (up) EXPECT_EQ(jumpKeysDown.erase(step.name), 1u) << name << " at " << step.at;
            } else if (down) {
                EXPECT_EQ(held, "") << name << " at " << step.at;
                held = step.name;
            } else if (up) {
                EXPECT_EQ(held, step.name) << name << " at " << step.at;
                held.clear();
            }
            if (!up) presses.push_back(step.name);
        }
        EXPECT_TRUE(jumpKeysDown.empty()) << name << ": a jump key left down";
        EXPECT_GT(presses.size(), 40u) << name << ": more than a press a second";
        seen.push_back(presses);
    }
    for (size_t i = 0; i + 1 < seen.size(); ++i) EXPECT_NE(seen[i], seen[i + 1]);
}

// The keyboard strategies press keys only, each jump a tap that is let go before the next, and
// the direction key stays down the whole time.
TEST(Thoughtless, KeyStrategiesTapTheJumpKeyAndHoldTheDirection) {
    for (const ThoughtlessStrategy& s : thoughtlessStrategies()) {
        if (s.name.rfind("key:", 0) != 0) continue;
        std::set<std::string> down;
        int taps = 0;
        for (const ReplayStep& step : s.script.steps) {
            ASSERT_TRUE(step.kind == ReplayStep::Kind::KeyDown || step.kind == ReplayStep::Kind::KeyUp) << s.name;
            if (step.kind == ReplayStep::Kind::KeyDown) {
                EXPECT_TRUE(down.insert(step.name).second) << s.name << ": " << step.name << " pressed while down at " << step.at;
                taps += isJumpKey(step.name);
            } else {
                EXPECT_TRUE(isJumpKey(step.name)) << s.name << ": the direction let go at " << step.at;
                EXPECT_EQ(down.erase(step.name), 1u) << s.name << " at " << step.at;
            }
        }
        const bool beat = s.name.find('/') != std::string::npos;
        EXPECT_EQ(taps > 0, beat) << s.name;
        if (beat) EXPECT_GT(taps, int(kThoughtlessSeconds / 1.7) - 2) << s.name;
    }
}

TEST(Thoughtless, DeclarationsCoverAStrategyByNameOrByFamily) {
    ThoughtlessWins wins;
    wins.list = {{"right+jump", "the family"}, {"right+jump/0.8", "this beat"}, {"wait+right", "waiting"}};
    const struct {
        const char* strategy;
        const char* reason;  // null: not covered
    } cases[] = {
        {"right+jump/0.8", "this beat"},  // its own name first
        {"right+jump/0.3", "the family"},
        {"right+jump/1.7", "the family"},
        {"wait+right", "waiting"},
        {"right", nullptr},
        {"jump/0.8", nullptr},
        {"left+jump/0.8", nullptr},
    };
    for (const auto& c : cases) {
        const ThoughtlessWin* w = findThoughtlessDeclaration(wins, strategy(c.strategy));
        EXPECT_EQ(w ? w->reason : std::string("(none)"), c.reason ? c.reason : "(none)") << c.strategy;
    }
    EXPECT_TRUE(isThoughtlessName("right+jump"));
    EXPECT_TRUE(isThoughtlessName("mash"));
    EXPECT_TRUE(isThoughtlessName("mash/2"));
    EXPECT_TRUE(isThoughtlessName("key:D+W"));
    EXPECT_FALSE(isThoughtlessName("right+jump/0.6"));
    EXPECT_FALSE(isThoughtlessName("D+W"));
    EXPECT_FALSE(isThoughtlessName("fly"));
}

TEST(Thoughtless, LevelDataDeclaresNamesWithOneLineReasons) {
    eng::LoadContext ctx;
    ThoughtlessWins wins;
    std::string error;
    ASSERT_TRUE(ThoughtlessWins::readFrom(nlohmann::json::parse(R"({ "wait+right": "temporary: until the rework",
                                                                     "idle": "nothing to do" })"),
                                          wins, ctx, error))
        << error;
    ASSERT_EQ(wins.list.size(), 2u);
    // The JSON library keeps object keys sorted, so "idle" comes first although it is written
    // second.
    EXPECT_EQ(wins.list[0].strategy, "idle");
    EXPECT_FALSE(wins.list[0].temporary());
    EXPECT_TRUE(wins.list[1].temporary());

    const std::pair<const char*, const char*> broken[] = {
        {R"(["idle"])", "expected an object"},
        {R"({ "idle": "" })", "\"idle\": the reason must be a line of text"},
        {R"({ "idle": "  " })", "\"idle\": the reason must be a line of text"},
        {R"({ "idle": true })", "\"idle\": the reason must be a line of text"},
    };
    for (const auto& [text, message] : broken) {
        // Each case starts from a copy with two entries, so a refused read that had cleared or
        // added to the list would change the size.
        ThoughtlessWins kept = wins;
        error.clear();
        EXPECT_FALSE(ThoughtlessWins::readFrom(nlohmann::json::parse(text), kept, ctx, error)) << text;
        EXPECT_NE(error.find(message), std::string::npos) << text << " -> " << error;
        EXPECT_EQ(kept.list.size(), 2u) << "a refused declaration leaves the field as it was";
    }
}

}  // namespace
}  // namespace game
