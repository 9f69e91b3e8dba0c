/*
 * Maps the engine's Start hook straight onto a firing attempt of the base trigger.
 */
#include "game/scripting/triggers/TriggerOnStart.h"

#include "engine/reflect/Reflect.h"

namespace game {

void TriggerOnStart::Start() { OnTrigger(); }

TRICKDOOR_REFLECT(TriggerOnStart) { t.base<TriggerBase>(); }

}  // namespace game
