/*
 * Drives firing attempts from a self-renewing delayed call: each run of Trigger schedules the next
 * while the interval is positive.
 */
#include "game/scripting/triggers/TriggerInterval.h"

#include "engine/reflect/Reflect.h"

namespace game {

void TriggerInterval::InitTrigger() {
    TriggerBase::InitTrigger();
    if (!triggerOnStart) return;
    // With startDelay 2 and interval 1, the attempts come 2, 3, 4 and so on seconds after the
    // start.
    if (startDelay > 0.0f) Invoke("Trigger", startDelay, [this] { Trigger(); });
    else Trigger();
}

// An interval of zero or less makes this a single attempt with no chain behind it.
void TriggerInterval::Trigger() {
    OnTrigger();
    // The chain outlives an exhausted count; OnTrigger refuses the attempts.
    if (interval > 0.0f) Invoke("Trigger", interval, [this] { Trigger(); });
}

TRICKDOOR_REFLECT(TriggerInterval) {
    t.base<TriggerBase>();
    t.field("interval", &TriggerInterval::interval);
    t.field("triggerOnStart", &TriggerInterval::triggerOnStart);
    t.field("startDelay", &TriggerInterval::startDelay);
    t.operation("Trigger", &TriggerInterval::Trigger);
}

}  // namespace game
