#include "game/scripting/events/EventTwoEventCycle.h"

#include "engine/reflect/Reflect.h"

namespace game {

void EventTwoEventCycle::TriggerEvent() {
    // The index moves first, so a list that calls back into this cycle gets the other list.
    if (curIndex == 0) {
        curIndex = 1;
        m_voidOneEvent.Invoke();
    } else {
        curIndex = 0;
        m_voidTwoEvent.Invoke();
    }
}

TRICKDOOR_REFLECT(EventTwoEventCycle) {
    t.field("m_voidOneEvent", &EventTwoEventCycle::m_voidOneEvent);
    t.field("m_voidTwoEvent", &EventTwoEventCycle::m_voidTwoEvent);
    t.operation("TriggerEvent", &EventTwoEventCycle::TriggerEvent);
}

}  // namespace game
