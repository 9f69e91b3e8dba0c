#include "engine/render/Animator.h"
#include "engine/host/EngineContext.h"

#include <algorithm>
#include <cmath>

#include "engine/io/Log.h"
#include "engine/reflect/Reflect.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/time/Clock.h"

// The numbers follow the order of the enumerators in the header, so reordering them there means
// changing them here too.
TRICKDOOR_ENUM_NAMES(eng::AnimatorParameterType, {"Float", 0}, {"Int", 1}, {"Bool", 2}, {"Trigger", 3});
TRICKDOOR_ENUM_NAMES(eng::AnimatorConditionMode, {"If", 0}, {"IfNot", 1}, {"Greater", 2}, {"Less", 3}, {"Equals", 4},
                     {"NotEqual", 5});

namespace eng {

namespace {

// Reads the members of a small struct by name; an unknown or badly typed member is an error.
struct MemberReader {
    const nlohmann::json& j;
    LoadContext& ctx;
    std::string& error;
    // Once this is false, later reads return at once, so the error text keeps the first failure.
    bool ok = true;

    template <class T> void operator()(const char* name, T& out, bool required = false) {
        if (!ok) return;
        auto it = j.find(name);
        if (it == j.end()) {
            if (required) fail(std::string("missing \"") + name + "\"");
            // An absent optional member leaves the output untouched, which is how the defaults in
            // the structs survive loading.
            return;
        }
        std::string err;
        if (!readField(*it, out, ctx, err)) fail(std::string("\"") + name + "\": " + err);
    }
    void fail(std::string message) {
        ok = false;
        error = std::move(message);
    }
    bool onlyKnown(std::initializer_list<const char*> known) {
        if (!ok) return false;
        for (auto it = j.begin(); it != j.end(); ++it) {
            bool found = false;
            for (const char* k : known) found = found || it.key() == k;
            if (!found) {
                fail("unknown field \"" + it.key() + "\"");
                return false;
            }
        }
        return true;
    }
};

// Has to pass before onlyKnown runs, because key() on a JSON iterator throws for arrays and plain
// values.
bool expectObject(const nlohmann::json& j, std::string& error) {
    if (j.is_object()) return true;
    error = std::string("expected an object, got ") + jsonTypeName(j);
    return false;
}

}  // namespace

bool AnimatorParameter::readFrom(const nlohmann::json& j, AnimatorParameter& out, LoadContext& ctx, std::string& error) {
    if (!expectObject(j, error)) return false;
    MemberReader r{j, ctx, error};
    if (!r.onlyKnown({"name", "type", "value"})) return false;
    r("name", out.name, true);
    r("type", out.type);
    // The value is read after the type because the type picks the field: with type Int, a value of
    // 3 lands in intValue. Bool and Trigger share boolValue.
    if (r.ok && j.contains("value")) {
        switch (out.type) {
        case AnimatorParameterType::Float: r("value", out.floatValue); break;
        case AnimatorParameterType::Int: r("value", out.intValue); break;
        default: r("value", out.boolValue); break;
        }
    }
    return r.ok;
}

bool AnimatorState::readFrom(const nlohmann::json& j, AnimatorState& out, LoadContext& ctx, std::string& error) {
    if (!expectObject(j, error)) return false;
    MemberReader r{j, ctx, error};
    if (!r.onlyKnown({"name", "frames", "fps", "loop"})) return false;
    r("name", out.name, true);
    r("frames", out.frames);
    r("fps", out.fps);
    r("loop", out.loop);
    // enter divides by fps, so zero must not get through. Written as a negation, the test would
    // turn down NaN too.
    if (r.ok && !(out.fps > 0)) r.fail("\"fps\" must be above 0");
    return r.ok;
}

bool AnimatorCondition::readFrom(const nlohmann::json& j, AnimatorCondition& out, LoadContext& ctx, std::string& error) {
    if (!expectObject(j, error)) return false;
    MemberReader r{j, ctx, error};
    if (!r.onlyKnown({"parameter", "mode", "threshold"})) return false;
    r("parameter", out.parameter, true);
    r("mode", out.mode);
    r("threshold", out.threshold);
    return r.ok;
}

bool AnimatorTransition::readFrom(const nlohmann::json& j, AnimatorTransition& out, LoadContext& ctx, std::string& error) {
    if (!expectObject(j, error)) return false;
    MemberReader r{j, ctx, error};
    if (!r.onlyKnown({"from", "to", "conditions", "hasExitTime", "exitTime", "canTransitionToSelf"})) return false;
    r("from", out.from, true);
    r("to", out.to, true);
    r("conditions", out.conditions);
    r("hasExitTime", out.hasExitTime);
    r("exitTime", out.exitTime);
    r("canTransitionToSelf", out.canTransitionToSelf);
    return r.ok;
}

TRICKDOOR_REFLECT(Animator) {
    t.field("parameters", &Animator::parameters);
    t.field("states", &Animator::states);
    t.field("transitions", &Animator::transitions);
    t.field("defaultState", &Animator::defaultState);
    t.field("speed", &Animator::speed);
    t.operation("SetTrigger", &Animator::SetTrigger);
    t.operation("ResetTrigger", &Animator::ResetTrigger);
    // Bound to the one-argument PlayState, since a member function pointer does not carry the
    // default arguments of Play.
    t.operation("Play", &Animator::PlayState);
}

// Parameters

AnimatorParameter* Animator::find(std::string_view name) {
    for (AnimatorParameter& p : parameters)
        if (p.name == name) return &p;
    return nullptr;
}

const AnimatorParameter* Animator::find(std::string_view name) const {
    for (const AnimatorParameter& p : parameters)
        if (p.name == name) return &p;
    return nullptr;
}

// A parameter that exists keeps its type, even when the setter asked for another. The reference
// points into the vector, so use it before anything else is added.
AnimatorParameter& Animator::findOrAdd(std::string_view name, AnimatorParameterType type) {
    if (AnimatorParameter* p = find(name)) return *p;
    // Setting a parameter the data did not declare declares it: code and data may come in any order.
    parameters.push_back(AnimatorParameter{std::string(name), type});
    return parameters.back();
}

void Animator::SetBool(std::string_view name, bool value) { findOrAdd(name, AnimatorParameterType::Bool).boolValue = value; }
void Animator::SetInteger(std::string_view name, int value) { findOrAdd(name, AnimatorParameterType::Int).intValue = value; }
void Animator::SetFloat(std::string_view name, float value) { findOrAdd(name, AnimatorParameterType::Float).floatValue = value; }
void Animator::SetTrigger(std::string_view name) { findOrAdd(name, AnimatorParameterType::Trigger).boolValue = true; }
// Unlike the setters, this does not declare an unknown name.
void Animator::ResetTrigger(std::string_view name) {
    if (AnimatorParameter* p = find(name)) p->boolValue = false;
}
bool Animator::GetBool(std::string_view name) const {
    const AnimatorParameter* p = find(name);
    return p && p->boolValue;
}
int Animator::GetInteger(std::string_view name) const {
    const AnimatorParameter* p = find(name);
    return p ? p->intValue : 0;
}
float Animator::GetFloat(std::string_view name) const {
    const AnimatorParameter* p = find(name);
    return p ? p->floatValue : 0.0f;
}
bool Animator::GetTrigger(std::string_view name) const {
    const AnimatorParameter* p = find(name);
    return p && p->type == AnimatorParameterType::Trigger && p->boolValue;
}

// States

int Animator::stateIndex(std::string_view name) const {
    for (size_t i = 0; i < states.size(); ++i)
        if (states[i].name == name) return int(i);
    return -1;
}

// The static empty string gives the reference something to point at when no state is entered.
// Otherwise it refers into states and lasts only as long as that list is left unchanged.
const std::string& Animator::currentState() const {
    static const std::string none;
    return state_ >= 0 && state_ < int(states.size()) ? states[size_t(state_)].name : none;
}

// Not wrapped at 1: with 4 frames at 8 fps, one second gives 1 * 8 / 4 = 2 loops. A state without
// frames counts as one frame long, which avoids a division by zero and still lets exit times pass.
float Animator::normalizedTime() const {
    if (state_ < 0 || state_ >= int(states.size())) return 0;
    const AnimatorState& s = states[size_t(state_)];
    const size_t n = s.frames.empty() ? 1 : s.frames.size();
    return time_ * s.fps / float(n);
}

void Animator::Play(std::string_view stateName, int layer, float normalizedTime) {
    if (layer != 0) {
        engine().log.error("Animator on \"" + gameObject().path() + "\": there is only layer 0, not " + std::to_string(layer));
        return;
    }
    const int index = stateIndex(stateName);
    if (index < 0) {
        engine().log.error("Animator on \"" + gameObject().path() + "\": no state \"" + std::string(stateName) + "\"");
        return;
    }
    if (index == state_ && normalizedTime < 0) return;
    enter(index, normalizedTime < 0 ? 0 : normalizedTime);
}

// The index must be valid, as it is not checked here. The time is the inverse of normalizedTime():
// 0.5 with 4 frames at 8 fps starts at 0.5 * 4 / 8 = 0.25 seconds.
void Animator::enter(int state, float normalizedTime) {
    state_ = state;
    const AnimatorState& s = states[size_t(state)];
    const size_t n = s.frames.empty() ? 1 : s.frames.size();
    time_ = normalizedTime * float(n) / s.fps;
    // Forces showFrame to set the sprite even if the new state starts at the same frame number as
    // the old one.
    frame_ = -1;
    showFrame();
}

void Animator::showFrame() {
    if (state_ < 0 || state_ >= int(states.size())) return;
    const AnimatorState& s = states[size_t(state_)];
    if (s.frames.empty()) return;
    const int n = int(s.frames.size());
    // The small offset makes up for rounding in the summed time: a product of 2.99995 already
    // counts as frame 3 instead of showing frame 2 for another step.
    int f = int(std::floor(time_ * s.fps + 1e-4f));
    // The double modulo keeps the index in range when a negative speed takes the time below zero:
    // with 4 frames, -1 becomes 3. Without loop, the first or last frame is held.
    f = s.loop ? ((f % n) + n) % n : std::clamp(f, 0, n - 1);
    if (f == frame_) return;
    frame_ = f;
    if (auto* sr = GetComponent<SpriteRenderer>()) sr->setSprite(s.frames[size_t(f)]);
}

bool Animator::conditionsHold(const AnimatorTransition& t) const {
    for (const AnimatorCondition& c : t.conditions) {
        const AnimatorParameter* p = find(c.parameter);
        // An undeclared parameter blocks the transition, even for IfNot. An empty condition list
        // holds.
        if (!p) return false;
        const bool isInt = p->type == AnimatorParameterType::Int;
        const float number = isInt ? float(p->intValue) : p->floatValue;
        bool holds = false;
        switch (c.mode) {
        case AnimatorConditionMode::If: holds = p->boolValue; break;
        // A trigger that is not set does not satisfy IfNot, so its absence cannot fire a
        // transition.
        case AnimatorConditionMode::IfNot: holds = !p->boolValue && p->type != AnimatorParameterType::Trigger; break;
        case AnimatorConditionMode::Greater: holds = number > c.threshold; break;
        case AnimatorConditionMode::Less: holds = number < c.threshold; break;
        // For an Int the threshold is rounded to the nearest whole number, so 2.6 equals 3.
        // Greater and Less use it unrounded.
        case AnimatorConditionMode::Equals: holds = isInt ? p->intValue == int(std::lround(c.threshold)) : number == c.threshold; break;
        case AnimatorConditionMode::NotEqual: holds = isInt ? p->intValue != int(std::lround(c.threshold)) : number != c.threshold; break;
        }
        if (!holds) return false;
    }
    return true;
}

void Animator::Start() {
    if (state_ < 0 && !states.empty()) {
        const int index = defaultState.empty() ? 0 : stateIndex(defaultState);
        if (index < 0) engine().log.error("Animator on \"" + gameObject().path() + "\": no default state \"" + defaultState + "\"");
        enter(index < 0 ? 0 : index, 0);
    }
}

void Animator::Step(float seconds) {
    if (states.empty()) return;
    if (state_ < 0) Start();
    time_ += seconds * speed;

    // Transitions from any state are looked at first, then those of the current state; one per step.
    const std::string& current = currentState();
    const AnimatorTransition* chosen = nullptr;
    for (int pass = 0; pass < 2 && !chosen; ++pass) {
        for (const AnimatorTransition& t : transitions) {
            const bool fromAny = t.from == "any" || t.from == "Any" || t.from == "Any State";
            if (pass == 0 ? !fromAny : (fromAny || t.from != current)) continue;
            if (fromAny && t.to == current && !t.canTransitionToSelf) continue;
            if (t.hasExitTime && normalizedTime() + 1e-5f < t.exitTime) continue;
            if (t.conditions.empty() && !t.hasExitTime) continue;  // would fire every step
            if (!conditionsHold(t)) continue;
            chosen = &t;
            break;
        }
    }
    if (chosen) {
        const int target = stateIndex(chosen->to);
        if (target < 0) {
            engine().log.error("Animator on \"" + gameObject().path() + "\": transition to a missing state \"" + chosen->to + "\"");
        } else {
            // A trigger is used up by the transition it fires.
            for (const AnimatorCondition& c : chosen->conditions)
                if (AnimatorParameter* p = find(c.parameter); p && p->type == AnimatorParameterType::Trigger) p->boolValue = false;
            enter(target, 0);
            return;
        }
    }
    showFrame();
}

void Animator::LateUpdate() { Step(engine().time.deltaTime()); }

}  // namespace eng
