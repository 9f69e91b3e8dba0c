/*
 * Registers the common base that the concrete conditions name in t.base.
 */
#include "game/scripting/triggers/BaseCondition.h"

#include "engine/reflect/Reflect.h"

namespace game {

TRICKDOOR_REFLECT(BaseCondition) {}

}  // namespace game
