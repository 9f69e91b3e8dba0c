/*
 * Runs one entry of the queue per call, with curEventIndex carrying the position from one call to
 * the next.
 */
#include "game/scripting/events/EventCycle.h"

#include "engine/reflect/Reflect.h"
#include "game/scripting/events/ScriptError.h"

namespace game {

void EventCycle::TriggerEvent() {
    const int count = int(eventQueue.size());
    // With two entries, the third call starts again at entry 0 when cycling, and otherwise invokes
    // OnFinishEvent. An empty queue that does not cycle finishes on the first call.
    if (curEventIndex >= count) {
        if (!isCycle) {
            OnFinishEvent.Invoke();
            return;
        }
        if (count == 0) return;  // nothing to cycle through
        curEventIndex = 0;
    }
    eng::VoidEvent* entry = eventQueue[size_t(curEventIndex)].get();
    if (!entry) {
        levelDataError(*this, "eventQueue entry " + std::to_string(curEventIndex) + " is empty");
        return;
    }
    ++curEventIndex;  // before running, so an entry that calls this cycle again moves on
    entry->Invoke();
}

TRICKDOOR_REFLECT(EventCycle) {
    t.field("eventQueue", &EventCycle::eventQueue);
    t.field("OnFinishEvent", &EventCycle::OnFinishEvent);
    t.field("isCycle", &EventCycle::isCycle);
    t.operation("TriggerEvent", &EventCycle::TriggerEvent);
}

}  // namespace game
