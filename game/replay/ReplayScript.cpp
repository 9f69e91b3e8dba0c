/*
 * Reads a replay from JSON into steps sorted by time, then plays them against a ReplayInput.
 * Parsing stops at the first mistake and yields no script, only a message. ReplayPlayer::advance
 * starts the steps that have come due and queues in pending_ those that need a later event: the
 * release of a press or tap, the movement of a drag. The queue points into the script's own steps,
 * so the script must outlive the player and its step list must not change meanwhile.
 */
#include "game/replay/ReplayScript.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <utility>
#include <nlohmann/json.hpp>

#include "engine/io/Json.h"

namespace game {

using nlohmann::json;

// These are the same words that "expect" accepts in a replay file.
const char* outcomeName(ReplayOutcome o) {
    switch (o) {
        case ReplayOutcome::Win: return "win";
        case ReplayOutcome::Lose: return "lose";
        case ReplayOutcome::None: return "none";
    }
    return "none";
}

namespace {
constexpr float kTapHold = 0.05f;  // a tap is a short press, well under any tap threshold
// No recorded play lasts an hour, and no tap lands a million units from the level's centre.
constexpr double kLongestReplay = 3600;
constexpr double kFarthestPoint = 1e6;

// Leaves out untouched on failure, so a caller's default survives a refused value.
bool seconds(const json& j, double& out) {
    if (!j.is_number()) return false;
    const double value = j.get<double>();
    // Written as a negated range test so that NaN, which fails every comparison, is refused too.
    if (!(value >= 0 && value <= kLongestReplay)) return false;
    out = value;
    return true;
}

bool readPoint(const json& j, glm::vec2& out) {
    if (!j.is_array() || j.size() != 2 || !j[0].is_number() || !j[1].is_number()) return false;
    const double x = j[0].get<double>(), y = j[1].get<double>();
    // The range is checked in double, before the coordinates are narrowed to float.
    if (!(std::abs(x) <= kFarthestPoint && std::abs(y) <= kFarthestPoint)) return false;
    out = {float(x), float(y)};
    return true;
}

std::string secondsRule(const char* key) {
    // The int cast makes the limit print as 3600 rather than 3600.000000.
    return std::string("\"") + key + "\" must be a number of seconds from 0 to " + std::to_string(int(kLongestReplay));
}
}  // namespace

std::optional<ReplayScript> ReplayScript::parse(const std::string& text, const std::string& fileName,
                                                std::string& error) {
    std::string parseError;
    std::optional<json> parsed = eng::parseJson(text, fileName, &parseError);
    if (!parsed) {
        error = parseError;
        return std::nullopt;
    }
    const json& j = *parsed;
    auto fail = [&](const std::string& message) {
        error = fileName + ": " + message;
        return std::nullopt;
    };
    if (!j.is_object()) return fail("a replay is a JSON object");
    // Unknown keys are errors, so a misspelt "within" cannot silently leave the default of 60 in
    // force.
    for (const auto& [key, value] : j.items())
        if (key != "level" && key != "expect" && key != "within" && key != "input" && key != "comment")
            return fail("unknown key \"" + key + "\"");
    // j is const, so operator[] cannot add a missing key and must not be asked for one; contains()
    // has to come first here and below.
    if (!j.contains("level") || !j["level"].is_string() || j["level"].get<std::string>().empty())
        return fail("a replay needs \"level\", a level's name");
    ReplayScript s;
    s.level = j["level"].get<std::string>();
    if (j.contains("expect")) {
        const json& e = j["expect"];
        // A value that is not a string becomes an empty one, matches none of the three words and
        // ends in the same error.
        const std::string expect = e.is_string() ? e.get<std::string>() : std::string();
        if (expect == "win") s.expect = ReplayOutcome::Win;
        else if (expect == "lose") s.expect = ReplayOutcome::Lose;
        else if (expect == "none") s.expect = ReplayOutcome::None;
        else return fail("\"expect\" is win, lose or none");
    }
    // seconds() has to run first, because it stores the value that the second test compares with
    // 0.
    if (j.contains("within") && (!seconds(j["within"], s.within) || s.within <= 0))
        return fail(secondsRule("within") + ", above 0");
    if (j.contains("input") && !j["input"].is_array()) return fail("\"input\" must be an array");
    // The conditional yields a temporary, which the const reference keeps alive until parse
    // returns.
    const json& input = j.contains("input") ? j["input"] : json::array();
    // A new kind of step needs its key here, a reader below and a case in advance.
    static const char* const kKinds[] = {"hold", "release", "press", "key", "keyup", "click", "tap", "drag"};
    for (size_t i = 0; i < input.size(); ++i) {
        const json& e = input[i];
        // Steps are counted from 0 in file order, before sorting, so the number can be found in
        // the file.
        const std::string at = "input " + std::to_string(i) + ": ";
        if (!e.is_object()) return fail(at + "a step is a JSON object");
        ReplayStep step;
        if (!e.contains("at") || !seconds(e["at"], step.at)) return fail(at + secondsRule("at"));
        int kinds = 0;
        for (const auto& item : e.items()) {
            const std::string& key = item.key();
            const bool kind = std::find_if(std::begin(kKinds), std::end(kKinds),
                                           [&](const char* k) { return key == k; }) != std::end(kKinds);
            kinds += kind;
            if (!kind && key != "at" && key != "time" && key != "comment") return fail(at + "unknown key \"" + key + "\"");
        }
        // A step with both "hold" and "press" counts 2 and one with only "at" counts 0; both are
        // refused. The readers below can therefore not overwrite each other's kind.
        if (kinds != 1)
            return fail(at + "needs exactly one of hold, release, press, key, keyup, click, tap, drag");
        // An absent key counts as success; false means the key is there but holds no usable name.
        auto text = [&](const char* key, ReplayStep::Kind kind) {
            if (!e.contains(key)) return true;
            if (!e[key].is_string() || e[key].get<std::string>().empty()) return false;
            step.kind = kind;
            step.name = e[key].get<std::string>();
            return true;
        };
        for (auto [key, kind] : {std::pair{"hold", ReplayStep::Kind::Hold}, {"release", ReplayStep::Kind::Release},
                                 {"press", ReplayStep::Kind::Press}, {"key", ReplayStep::Kind::KeyDown},
                                 {"keyup", ReplayStep::Kind::KeyUp}, {"click", ReplayStep::Kind::Click}})
            if (!text(key, kind)) return fail(at + "\"" + key + "\" must name a button, key or UI path");
        if (e.contains("tap")) {
            step.kind = ReplayStep::Kind::Tap;
            if (!readPoint(e["tap"], step.from)) return fail(at + "\"tap\" must be [x, y] in the level");
            step.to = step.from;
        }
        if (e.contains("drag")) {
            step.kind = ReplayStep::Kind::Drag;
            const json& d = e["drag"];
            if (!d.is_array() || d.size() != 2 || !readPoint(d[0], step.from) || !readPoint(d[1], step.to))
                return fail(at + "\"drag\" must be [[x, y], [x, y]] in the level");
            double duration = 0.5;
            // Zero is refused because advance divides by the duration.
            if (e.contains("time") && (!seconds(e["time"], duration) || duration <= 0))
                return fail(at + secondsRule("time") + ", above 0");
            step.duration = float(duration);
        } else if (e.contains("time")) {
            return fail(at + "\"time\" belongs to a drag");
        }
        s.steps.push_back(step);
    }
    // advance stops at the first step not yet due, so the order must be ascending. Stability keeps
    // file order for equal times, such as a release and a hold both at 2.0.
    std::stable_sort(s.steps.begin(), s.steps.end(), [](const ReplayStep& a, const ReplayStep& b) { return a.at < b.at; });
    return s;
}

void ReplayPlayer::advance(double t) {
    constexpr double eps = 1e-6;
    // A late frame runs all overdue steps in order within one call. The small margin absorbs
    // rounding: a step at 0.3 starts when t is 0.2999999.
    while (next_ < script_.steps.size() && script_.steps[next_].at <= t + eps) {
        const ReplayStep& s = script_.steps[next_++];
        switch (s.kind) {
            case ReplayStep::Kind::Hold: input_.setButton(s.name, true); break;
            case ReplayStep::Kind::Release: input_.setButton(s.name, false); break;
            case ReplayStep::Kind::Press:
                input_.setButton(s.name, true);
                // The release counts from this frame, not from the step's own time. A press due at
                // 1.2 but started at 1.21 ends at 1.26 or later, so down and up never fall in the
                // same call.
                pending_.push_back({t + kTapHold, 0, &s});
                break;
            case ReplayStep::Kind::KeyDown: input_.setKey(s.name, true); break;
            case ReplayStep::Kind::KeyUp: input_.setKey(s.name, false); break;
            case ReplayStep::Kind::Tap:
                input_.pointerDownAt(s.from);
                pending_.push_back({t + kTapHold, 0, &s});
                break;
            case ReplayStep::Kind::Drag:
                input_.pointerDownAt(s.from);
                pending_.push_back({t, 1, &s});
                break;
            case ReplayStep::Kind::Click: input_.click(s.name); break;
        }
    }
    // An erase moves the next entry into slot i, so i advances only when nothing was removed.
    for (size_t i = 0; i < pending_.size();) {
        Pending& p = pending_[i];
        const ReplayStep& s = *p.step;
        bool done = false;
        if (s.kind == ReplayStep::Kind::Drag) {
            // Move along the line every frame, then let go at the end.
            const double k = std::min(1.0, (t - s.at + eps) / s.duration);
            const glm::vec2 at = s.from + (s.to - s.from) * float(k);
            input_.pointerMoveTo(at);
            if (k >= 1.0) {
                input_.pointerUpAt(s.to);
                done = true;
            }
        } else if (t + eps >= p.at) {
            // Only presses and taps get here, as the other kinds apart from drags are never
            // queued.
            if (s.kind == ReplayStep::Kind::Press) input_.setButton(s.name, false);
            else input_.pointerUpAt(s.from);
            done = true;
        }
        if (done) pending_.erase(pending_.begin() + long(i));
        else ++i;
    }
}

}  // namespace game
