#include "game/scripting/triggers/TriggerTimer.h"
#include "engine/host/EngineContext.h"

#include "engine/reflect/Reflect.h"

namespace game {

void TriggerTimer::InitTrigger() {
    TriggerBase::InitTrigger();
    if (timer.pending()) timer.cancel();
    // Owned by this component: releasing the level before it is due leaves the call without effect.
    timer = engine().scheduler.after(delayTime, [this] { OnTimer(); }, false, this);
}

void TriggerTimer::OnTimer() {
    timer.cancel();
    OnTrigger();
}

void TriggerTimer::OnDestroy() { timer.cancel(); }

TRICKDOOR_REFLECT(TriggerTimer) {
    t.base<TriggerBase>();
    t.field("delayTime", &TriggerTimer::delayTime);
}

}  // namespace game
