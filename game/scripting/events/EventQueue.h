#pragma once
// A timed sequence: after `delay`, one entry every `eventInterval` seconds of game time, then
// `OnFinishEvent`. Starting it again cancels what was still waiting and begins from the first.
#include <vector>

#include "engine/reflect/VoidEvent.h"
#include "engine/scene/Component.h"
#include "game/scripting/events/EventListSlot.h"

namespace game {

class EventQueue : public eng::Behaviour {
public:
    std::vector<EventListSlot> eventQueue;
    float eventInterval = 0;
    float delay = 0;
    eng::VoidEvent OnFinishEvent;
    int curEventIndex = 0;  // run-time

    void TriggerEventQueue();
    // One step of the sequence; scheduled by name so that a restart can cancel it.
    void TriggerSingleEvent();

    void OnDisable() override;

private:
    void scheduleStep(float seconds);
};

}  // namespace game
