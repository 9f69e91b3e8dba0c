#include "game/replay/Thoughtless.h"

#include <algorithm>
#include <cstdio>
#include <random>

#include "game/core/ThoughtlessWins.h"

namespace game {

namespace {

constexpr double kBeats[] = {0.3, 0.8, 1.7};  // seconds between jumps: at once again, each landing, now and then
constexpr double kFirstJump = 0.2;             // the character has landed at its start by then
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
std::vector<ReplayStep> mash(unsigned seed) {
    std::mt19937 random(seed);  // its sequence is fixed by the standard; no distribution is used
    const char* held = nullptr;
    std::vector<ReplayStep> steps;
    for (double t = 0.1; t < kThoughtlessSeconds; t += 0.1 + double(random() % 50) / 100.0) {
        const unsigned pick = random() % 4;
        if (pick == 3) {
            steps.push_back(step(t, ReplayStep::Kind::Press, "jump"));
            continue;
        }
        const char* next = pick == 0 ? "left" : pick == 1 ? "right" : nullptr;
        if (held && next != held) steps.push_back(step(t, ReplayStep::Kind::Release, held));
        if (next && next != held) steps.push_back(step(t, ReplayStep::Kind::Hold, next));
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
    for (int seed = 1; seed <= kMashSeeds; ++seed) all.push_back(make("mash/" + std::to_string(seed), "mash", mash(unsigned(seed))));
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
