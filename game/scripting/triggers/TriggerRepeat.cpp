/*
 * Runs a self-scheduling chain of firing attempts bounded by a counter that all calls share.
 */
#include "game/scripting/triggers/TriggerRepeat.h"

#include "engine/reflect/Reflect.h"

namespace game {

void TriggerRepeat::OnTriggerRepeat() {
    // With repeatCount 3 and interval 0.2, attempts come at 0, 0.2 and 0.4 seconds; the call at
    // 0.6 stops here and schedules nothing.
    if (curRepeatCount >= repeatCount) return;
    OnTrigger();
    ++curRepeatCount;
    Invoke("OnTriggerRepeat", interval, [this] { OnTriggerRepeat(); });
}

TRICKDOOR_REFLECT(TriggerRepeat) {
    t.base<TriggerBase>();
    t.field("interval", &TriggerRepeat::interval);
    t.field("repeatCount", &TriggerRepeat::repeatCount);
    t.operation("OnTriggerRepeat", &TriggerRepeat::OnTriggerRepeat);
}

}  // namespace game
