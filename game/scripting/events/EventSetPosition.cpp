/*
 * Registers the type with no fields or operations of its own.
 */
#include "game/scripting/events/EventSetPosition.h"

#include "engine/reflect/Reflect.h"

namespace game {

TRICKDOOR_REFLECT(EventSetPosition) {}

}  // namespace game
