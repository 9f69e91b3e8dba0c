/*
 * Fires one of three event lists per trigger, stepping curIndex through 0, 1, 2 and back to 0.
 */
#include "game/scripting/events/EventThreeEventCycle.h"

#include "engine/reflect/Reflect.h"

namespace game {

void EventThreeEventCycle::TriggerEvent() {
    switch (curIndex) {
        case 0:
            // The index moves before the list runs, so a list that triggers this cycle again gets
            // the next list, not itself.
            curIndex = 1;
            m_voidOneEvent.Invoke();
            break;
        case 1:
            curIndex = 2;
            m_voidTwoEvent.Invoke();
            break;
        default:
            curIndex = 0;
            m_voidThreeEvent.Invoke();
            break;
    }
}

TRICKDOOR_REFLECT(EventThreeEventCycle) {
    t.field("m_voidOneEvent", &EventThreeEventCycle::m_voidOneEvent);
    t.field("m_voidTwoEvent", &EventThreeEventCycle::m_voidTwoEvent);
    t.field("m_voidThreeEvent", &EventThreeEventCycle::m_voidThreeEvent);
    t.operation("TriggerEvent", &EventThreeEventCycle::TriggerEvent);
}

}  // namespace game
