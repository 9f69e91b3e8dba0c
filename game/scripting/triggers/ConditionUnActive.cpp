/*
 * Reads the flag of its own object, so it needs no target handle.
 */
#include "game/scripting/triggers/ConditionUnActive.h"

#include "engine/reflect/Reflect.h"

namespace game {

bool ConditionUnActive::VerifyCondition() { return !gameObject().activeSelf(); }

TRICKDOOR_REFLECT(ConditionUnActive) { t.base<BaseCondition>(); }

}  // namespace game
