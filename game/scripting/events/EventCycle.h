#pragma once
// Step by step through a list of event lists, one entry per call; after the last entry either
// start over (`isCycle`) or run `OnFinishEvent` on every further call.
#include <vector>

#include "engine/reflect/VoidEvent.h"
#include "engine/scene/Component.h"
#include "game/scripting/events/EventListSlot.h"

namespace game {

class EventCycle : public eng::Behaviour {
public:
    std::vector<EventListSlot> eventQueue;
    eng::VoidEvent OnFinishEvent;
    bool isCycle = false;
    int curEventIndex = 0;  // run-time

    void TriggerEvent();
};

}  // namespace game
