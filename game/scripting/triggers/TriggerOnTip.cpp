/*
 * Registers an empty behaviour with reflection, exposing no fields or operations.
 */
#include "game/scripting/triggers/TriggerOnTip.h"

#include "engine/reflect/Reflect.h"

namespace game {

TRICKDOOR_REFLECT(TriggerOnTip) {}

}  // namespace game
