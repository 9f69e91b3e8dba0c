#pragma once
// Base of every trigger: it notices something, asks its conditions, counts its firings and runs
// its event list, at once or after `delay` seconds of game time.
#include <cstdint>
#include <limits>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/reflect/VoidEvent.h"
#include "engine/scene/Component.h"
#include "engine/time/Routine.h"
#include "game/scripting/triggers/BaseCondition.h"
#include "game/scripting/triggers/EContitionType.h"

namespace game {

class TriggerBase : public eng::Behaviour {
public:
    // Absent once ClearAllEvent has dropped it; an absent list runs nothing.
    std::optional<eng::VoidEvent> m_voidEvent = eng::VoidEvent{};
    float delay = 0.0f;
    int32_t triggerMaxCount = std::numeric_limits<int32_t>::max();
    int32_t triggerCount = 0;
    EContitionType conditionType = EContitionType::AND;
    std::vector<eng::Handle<BaseCondition>> conditionList;

    virtual void InitTrigger() {}
    virtual void UpdateTrigger() { noUpdateTrigger_ = true; }
    virtual void ResetTrigger();

    // The firing attempt: conditions, then the maximum, then the list (now or delayed), then the count.
    void OnTrigger();
    // Silences the trigger for good: pending and future runs invoke nothing; attempts still count.
    void ClearAllEvent();

    void Start() override { InitTrigger(); }
    void Update() override {
        UpdateTrigger();
        if (noUpdateTrigger_) updateHasNothingToDo();  // a trigger type that watches nothing each frame
    }

protected:
    // One line naming this trigger and its object; the call that found the problem ends.
    void levelDataError(std::string_view what) const;

private:
    // Empty when a condition could not be asked (an error in the level data).
    std::optional<bool> VerifyCondition();
    // The delayed run: belongs to the trigger's object, so switching it off drops the run.
    eng::Routine TriggerEvent(float seconds);
    void invokeList();

    int firingDepth_ = 0;
    int runsUnderway_ = 0;        // runs of the list in progress (a list may fire its trigger again)
    bool clearWhenDone_ = false;  // ClearAllEvent was asked for during a run
    bool noUpdateTrigger_ = false;  // the base's empty UpdateTrigger ran: this type has none
};

// Whether a layer is in a mask (bit number layer mod 32).
inline bool layerInMask(uint32_t mask, int layer) { return (mask >> (uint32_t(layer) & 31u)) & 1u; }

}  // namespace game
