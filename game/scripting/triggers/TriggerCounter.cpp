/*
 * Turns repeated calls of one operation into firing attempts once a threshold is reached;
 * initialising the trigger restarts the count.
 */
#include "game/scripting/triggers/TriggerCounter.h"

#include "engine/reflect/Reflect.h"

namespace game {

void TriggerCounter::InitTrigger() {
    TriggerBase::InitTrigger();
    curCount = 0;
}

void TriggerCounter::AddCount1() {
    ++curCount;
    // With needCount 3, the third, fourth and fifth calls each attempt to fire; with 0 the first
    // call already does.
    if (curCount >= needCount) OnTrigger();
}

TRICKDOOR_REFLECT(TriggerCounter) {
    t.base<TriggerBase>();
    t.field("needCount", &TriggerCounter::needCount);
    t.field("curCount", &TriggerCounter::curCount);
    t.operation("AddCount1", &TriggerCounter::AddCount1);
}

}  // namespace game
