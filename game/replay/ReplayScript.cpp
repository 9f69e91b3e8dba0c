#include "game/replay/ReplayScript.h"

#include <algorithm>
#include <nlohmann/json.hpp>

namespace game {

using nlohmann::json;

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

bool readPoint(const json& j, glm::vec2& out) {
    if (!j.is_array() || j.size() != 2 || !j[0].is_number() || !j[1].is_number()) return false;
    out = {j[0].get<float>(), j[1].get<float>()};
    return true;
}
}  // namespace

std::optional<ReplayScript> ReplayScript::parse(const std::string& text, const std::string& fileName,
                                                std::string& error) {
    json j;
    try {
        j = json::parse(text, nullptr, true, true);
    } catch (const json::parse_error& e) {
        error = fileName + ": malformed JSON: " + e.what();
        return std::nullopt;
    }
    if (!j.is_object() || !j.contains("level") || !j["level"].is_string()) {
        error = fileName + ": a replay needs \"level\"";
        return std::nullopt;
    }
    ReplayScript s;
    s.level = j["level"].get<std::string>();
    const std::string expect = j.value("expect", std::string("win"));
    if (expect == "win") s.expect = ReplayOutcome::Win;
    else if (expect == "lose") s.expect = ReplayOutcome::Lose;
    else if (expect == "none") s.expect = ReplayOutcome::None;
    else {
        error = fileName + ": \"expect\" is win, lose or none";
        return std::nullopt;
    }
    if (j.contains("within")) {
        if (!j["within"].is_number() || j["within"].get<double>() <= 0) {
            error = fileName + ": \"within\" must be a positive number of seconds";
            return std::nullopt;
        }
        s.within = j["within"].get<double>();
    }
    const json input = j.value("input", json::array());
    if (!input.is_array()) {
        error = fileName + ": \"input\" must be an array";
        return std::nullopt;
    }
    for (size_t i = 0; i < input.size(); ++i) {
        const json& e = input[i];
        const std::string at = fileName + ": input " + std::to_string(i) + ": ";
        if (!e.is_object() || !e.contains("at") || !e["at"].is_number() || e["at"].get<double>() < 0) {
            error = at + "needs \"at\" (seconds, not negative)";
            return std::nullopt;
        }
        ReplayStep step;
        step.at = e["at"].get<double>();
        int kinds = 0;
        auto text = [&](const char* key, ReplayStep::Kind kind) {
            if (!e.contains(key)) return true;
            ++kinds;
            if (!e[key].is_string()) return false;
            step.kind = kind;
            step.name = e[key].get<std::string>();
            return true;
        };
        bool ok = text("hold", ReplayStep::Kind::Hold) && text("release", ReplayStep::Kind::Release) &&
                  text("press", ReplayStep::Kind::Press) && text("key", ReplayStep::Kind::KeyDown) &&
                  text("keyup", ReplayStep::Kind::KeyUp) && text("click", ReplayStep::Kind::Click);
        if (e.contains("tap")) {
            ++kinds;
            step.kind = ReplayStep::Kind::Tap;
            ok = ok && readPoint(e["tap"], step.from);
            step.to = step.from;
        }
        if (e.contains("drag")) {
            ++kinds;
            step.kind = ReplayStep::Kind::Drag;
            ok = ok && e["drag"].is_array() && e["drag"].size() == 2 && readPoint(e["drag"][0], step.from) &&
                 readPoint(e["drag"][1], step.to);
            step.duration = e.value("time", 0.5f);
            ok = ok && step.duration > 0;
        }
        if (!ok || kinds != 1) {
            error = at + "needs exactly one of hold, release, press, key, keyup, tap [x, y], drag [[x, y], [x, y]], click";
            return std::nullopt;
        }
        s.steps.push_back(step);
    }
    std::stable_sort(s.steps.begin(), s.steps.end(), [](const ReplayStep& a, const ReplayStep& b) { return a.at < b.at; });
    return s;
}

void ReplayPlayer::advance(double t) {
    constexpr double eps = 1e-6;
    while (next_ < script_.steps.size() && script_.steps[next_].at <= t + eps) {
        const ReplayStep& s = script_.steps[next_++];
        switch (s.kind) {
            case ReplayStep::Kind::Hold: input_.setButton(s.name, true); break;
            case ReplayStep::Kind::Release: input_.setButton(s.name, false); break;
            case ReplayStep::Kind::Press:
                input_.setButton(s.name, true);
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
            if (s.kind == ReplayStep::Kind::Press) input_.setButton(s.name, false);
            else input_.pointerUpAt(s.from);
            done = true;
        }
        if (done) pending_.erase(pending_.begin() + long(i));
        else ++i;
    }
}

}  // namespace game
