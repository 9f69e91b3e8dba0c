#pragma once
// A state machine of frame animations: named parameters (bool, int, float, trigger), states that
// step through sprite frames, and transitions with conditions (from one state or from any). It
// sets the sprite of the SpriteRenderer on the same object. Runs on game time in LateUpdate, so
// it sees the parameters that this frame's fixed steps and frame hooks set.
//
// Level data:
//   { "type": "Animator", "defaultState": "idle",
//     "parameters": [ { "name": "IsGrounded", "type": "Bool", "value": true }, { "name": "Jump", "type": "Trigger" } ],
//     "states": [ { "name": "idle", "frames": ["Sprites/Character/idle_0", "Sprites/Character/idle_1"], "fps": 2 },
//                 { "name": "jump", "frames": ["Sprites/Character/jump_0"], "loop": false } ],
//     "transitions": [ { "from": "any", "to": "jump", "conditions": [ { "parameter": "Jump", "mode": "If" } ] },
//                      { "from": "jump", "to": "idle", "hasExitTime": true, "exitTime": 1,
//                        "conditions": [ { "parameter": "IsGrounded", "mode": "If" } ] } ] }
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/Component.h"

namespace eng {

struct LoadContext;

enum class AnimatorParameterType { Float, Int, Bool, Trigger };

struct AnimatorParameter {
    std::string name;
    AnimatorParameterType type = AnimatorParameterType::Bool;
    float floatValue = 0;
    int intValue = 0;
    bool boolValue = false;  // bools and triggers
    static bool readFrom(const nlohmann::json& j, AnimatorParameter& out, LoadContext& ctx, std::string& error);
};

struct AnimatorState {
    std::string name;
    std::vector<std::string> frames;  // sprite resource paths
    float fps = 10;
    bool loop = true;
    static bool readFrom(const nlohmann::json& j, AnimatorState& out, LoadContext& ctx, std::string& error);
};

// If / IfNot: a bool is true / false, or a trigger is set (and then used up). Greater, Less,
// Equals, NotEqual compare a float or int with the threshold.
enum class AnimatorConditionMode { If, IfNot, Greater, Less, Equals, NotEqual };

struct AnimatorCondition {
    std::string parameter;
    AnimatorConditionMode mode = AnimatorConditionMode::If;
    float threshold = 0;
    static bool readFrom(const nlohmann::json& j, AnimatorCondition& out, LoadContext& ctx, std::string& error);
};

struct AnimatorTransition {
    std::string from;  // a state name, or "any"
    std::string to;
    std::vector<AnimatorCondition> conditions;
    bool hasExitTime = false;
    float exitTime = 1;               // in loops of the state's frames
    bool canTransitionToSelf = false; // only for "any" transitions
    static bool readFrom(const nlohmann::json& j, AnimatorTransition& out, LoadContext& ctx, std::string& error);
};

class Animator : public Component {
public:
    std::vector<AnimatorParameter> parameters;
    std::vector<AnimatorState> states;
    std::vector<AnimatorTransition> transitions;
    std::string defaultState;  // empty: the first state
    float speed = 1;

    void SetBool(std::string_view name, bool value);
    void SetInteger(std::string_view name, int value);
    void SetFloat(std::string_view name, float value);
    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    bool GetBool(std::string_view name) const;
    int GetInteger(std::string_view name) const;
    float GetFloat(std::string_view name) const;
    bool GetTrigger(std::string_view name) const;  // still waiting to be used
    bool HasParameter(std::string_view name) const { return find(name) != nullptr; }

    // Enters a state at once. Already in it: keeps playing unless `normalizedTime` (0..1 of the
    // frames) is given. Only layer 0 exists.
    void Play(std::string_view stateName, int layer = 0, float normalizedTime = -1);
    void PlayState(std::string_view stateName) { Play(stateName); }  // for event lists
    const std::string& currentState() const;
    bool IsInState(std::string_view name) const { return currentState() == name; }
    // Time in the state, in loops of its frames (1 = all frames shown once).
    float normalizedTime() const;
    int currentFrame() const { return frame_; }

    void Start() override;
    void LateUpdate() override;
    // Advances by `seconds` of game time and follows at most one transition.
    void Step(float seconds);

private:
    AnimatorParameter* find(std::string_view name);
    const AnimatorParameter* find(std::string_view name) const;
    AnimatorParameter& findOrAdd(std::string_view name, AnimatorParameterType type);
    int stateIndex(std::string_view name) const;
    bool conditionsHold(const AnimatorTransition& t) const;
    void enter(int state, float normalizedTime);
    void showFrame();

    int state_ = -1;
    float time_ = 0;  // seconds in the current state
    int frame_ = -1;
};

}  // namespace eng
