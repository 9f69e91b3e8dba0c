#include "game/replay/Thoughtless.h"

#include <algorithm>
#include <cstdio>
#include <random>

#include "game/core/ThoughtlessWins.h"

namespace game {

namespace {

// Seconds between jumps: at once again, soon, each landing, a little later, now and then.
constexpr double kBeats[] = {0.3, 0.5, 0.8, 1.1, 1.7};
constexpr double kFirstJump = 0.2;  // the character has landed at its start by then
constexpr double kKeyHold = 0.05;   // a tap of a key: down for a frame or two
constexpr int kMashSeeds = 4;

ReplayStep step(double at, ReplayStep::Kind kind, const char* button) {
    ReplayStep s;
    s.at = at;
    s.kind = kind;
    s.name = button;
    return s;
}

ThoughtlessStrategy make(std::string name, std::string family, std::vector<ReplayStep> steps) {
    ThoughtlessStrategy s{std::move(name), std::move(family), {}};
    s.script.expect = ReplayOutcome::None;
    s.script.within = kThoughtlessSeconds;
    std::stable_sort(steps.begin(), steps.end(), [](const ReplayStep& a, const ReplayStep& b) { return a.at < b.at; });
    s.script.steps = std::move(steps);
    return s;
}

std::string beatName(double beat) {
    char text[16];
    std::snprintf(text, sizeof text, "%.1f", beat);
    return text;
}

// Buttons at random moments, a few times a second, one thumb on the arrows and one on jump: run
// left, run right, let go, or jump.
// A tap of a key, as the window reports it: down, then up a moment later.
void tapKey(std::vector<ReplayStep>& steps, double at, const char* key) {
    steps.push_back(step(at, ReplayStep::Kind::KeyDown, key));
    steps.push_back(step(at + kKeyHold, ReplayStep::Kind::KeyUp, key));
}

// The on-screen buttons of a mash, or the keys of one hand on the keyboard.
struct MashControls {
    const char* left;
    const char* right;
    std::vector<const char*> jumps;  // one of them at random for each jump
    bool keys;
};

// Controls at random moments, a few times a second, one thumb (or finger) on the directions and
// one on jump: run left, run right, let go, or jump.
std::vector<ReplayStep> mash(unsigned seed, const MashControls& c) {
    std::mt19937 random(seed);  // its sequence is fixed by the standard; no distribution is used
    const char* held = nullptr;
    std::vector<ReplayStep> steps;
    const ReplayStep::Kind hold = c.keys ? ReplayStep::Kind::KeyDown : ReplayStep::Kind::Hold;
    const ReplayStep::Kind release = c.keys ? ReplayStep::Kind::KeyUp : ReplayStep::Kind::Release;
    for (double t = 0.1; t < kThoughtlessSeconds - kKeyHold; t += 0.1 + double(random() % 50) / 100.0) {
        const unsigned pick = random() % 4;
        if (pick == 3) {
            const char* jump = c.jumps.size() > 1 ? c.jumps[random() % c.jumps.size()] : c.jumps.front();
            if (c.keys) tapKey(steps, t, jump);
            else steps.push_back(step(t, ReplayStep::Kind::Press, jump));
            continue;
        }
        const char* next = pick == 0 ? c.left : pick == 1 ? c.right : nullptr;
        if (held && next != held) steps.push_back(step(t, release, held));
        if (next && next != held) steps.push_back(step(t, hold, next));
        held = next;
    }
    return steps;
}

std::vector<ThoughtlessStrategy> build() {
    std::vector<ThoughtlessStrategy> all;
    all.push_back(make("idle", "idle", {}));
    // Down does something only in levels that show the down button (thin planks, ladders).
    for (const char* direction : {"left", "right", "down"})
        all.push_back(make(direction, direction, {step(0, ReplayStep::Kind::Hold, direction)}));
    // A player who waits half the time for something to happen, then walks.
    for (const char* direction : {"left", "right"}) {
        const std::string name = std::string("wait+") + direction;
        all.push_back(make(name, name, {step(kThoughtlessSeconds / 2, ReplayStep::Kind::Hold, direction)}));
    }
    for (const char* direction : {"", "left", "right"}) {
        const std::string family = *direction ? std::string(direction) + "+jump" : std::string("jump");
        for (double beat : kBeats) {
            std::vector<ReplayStep> steps;
            if (*direction) steps.push_back(step(0, ReplayStep::Kind::Hold, direction));
            for (double t = kFirstJump; t < kThoughtlessSeconds; t += beat) steps.push_back(step(t, ReplayStep::Kind::Press, "jump"));
            all.push_back(make(family + "/" + beatName(beat), family, std::move(steps)));
        }
    }
    for (int seed = 1; seed <= kMashSeeds; ++seed)
        all.push_back(make("mash/" + std::to_string(seed), "mash", mash(unsigned(seed), {"left", "right", {"jump"}, false})));

    // The same on the keyboard, where a key presses what its button does in this level (the jump
    // key presses the gravity button where that stands in for jump; a key whose button is hidden
    // may still act). Held keys first, the down key too, then each hand's direction with a jump
    // key at every beat, then mashes with either hand.
    for (const char* key : {"A", "D", "Left", "Right", "S"}) {
        const std::string name = std::string("key:") + key;
        all.push_back(make(name, name, {step(0, ReplayStep::Kind::KeyDown, key)}));
    }
    // Each hand starts its beat at its own moment, so that the same beat meets a level's hazards
    // at different places; WASD jumps at once, as someone does who presses everything at the start.
    const struct {
        const char* direction;  // held the whole time, or none
        const char* jump;
        double first;           // the first jump
    } hands[] = {{nullptr, "Space", 0.2},   {"D", "W", 0.0},        {"A", "W", 0.0},        {"Right", "Up", 0.45},
                 {"Left", "Up", 0.45},      {"D", "Space", 0.7},    {"Left", "Space", 0.7}};
    for (const auto& hand : hands) {
        const std::string family = std::string("key:") + (hand.direction ? std::string(hand.direction) + "+" + hand.jump : std::string(hand.jump));
        for (double beat : kBeats) {
            std::vector<ReplayStep> steps;
            if (hand.direction) steps.push_back(step(0, ReplayStep::Kind::KeyDown, hand.direction));
            for (double t = hand.first; t < kThoughtlessSeconds - kKeyHold; t += beat) tapKey(steps, t, hand.jump);
            all.push_back(make(family + "/" + beatName(beat), family, std::move(steps)));
        }
    }
    for (int seed = 1; seed <= kMashSeeds; ++seed) {
        const MashControls hand = seed % 2 ? MashControls{"A", "D", {"W", "Space"}, true} : MashControls{"Left", "Right", {"Up", "Space"}, true};
        all.push_back(make("keymash/" + std::to_string(seed), "keymash", mash(unsigned(seed) + 100, hand)));
    }
    return all;
}

}  // namespace

const std::vector<ThoughtlessStrategy>& thoughtlessStrategies() {
    static const std::vector<ThoughtlessStrategy> all = build();
    return all;
}

bool isThoughtlessName(const std::string& name) {
    const auto& all = thoughtlessStrategies();
    return std::any_of(all.begin(), all.end(), [&](const ThoughtlessStrategy& s) { return s.name == name || s.family == name; });
}

const ThoughtlessWin* findThoughtlessDeclaration(const ThoughtlessWins& wins, const ThoughtlessStrategy& strategy) {
    for (const ThoughtlessWin& w : wins.list)
        if (w.strategy == strategy.name) return &w;
    for (const ThoughtlessWin& w : wins.list)
        if (w.strategy == strategy.family) return &w;
    return nullptr;
}

}  // namespace game
