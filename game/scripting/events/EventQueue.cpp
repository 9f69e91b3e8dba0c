#include "game/scripting/events/EventQueue.h"

#include "engine/reflect/Reflect.h"
#include "game/scripting/events/ScriptError.h"

namespace game {

namespace {
constexpr const char* kStep = "TriggerSingleEvent";
}

void EventQueue::TriggerEventQueue() {
    CancelInvoke(kStep);
    curEventIndex = 0;
    scheduleStep(delay);
}

void EventQueue::TriggerSingleEvent() {
    if (curEventIndex < 0 || curEventIndex >= int(eventQueue.size())) {
        OnFinishEvent.Invoke();
        return;
    }
    eng::VoidEvent* entry = eventQueue[size_t(curEventIndex)].get();
    if (!entry) {
        levelDataError(*this, "eventQueue entry " + std::to_string(curEventIndex) + " is empty");
        return;
    }
    // Advance and schedule before running the entry, so an entry that restarts or switches off
    // this sequence is not undone by the bookkeeping that follows it.
    ++curEventIndex;
    scheduleStep(eventInterval);
    entry->Invoke();
}

void EventQueue::OnDisable() { CancelInvoke(kStep); }

void EventQueue::scheduleStep(float seconds) {
    Invoke(kStep, seconds, [this] { TriggerSingleEvent(); });
}

TRICKDOOR_REFLECT(EventQueue) {
    t.field("eventQueue", &EventQueue::eventQueue);
    t.field("eventInterval", &EventQueue::eventInterval);
    t.field("delay", &EventQueue::delay);
    t.field("OnFinishEvent", &EventQueue::OnFinishEvent);
    t.operation("TriggerEventQueue", &EventQueue::TriggerEventQueue);
}

}  // namespace game
