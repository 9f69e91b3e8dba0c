#include "game/scripting/events/EventReverseGravity.h"

#include "engine/reflect/Reflect.h"

namespace game {

TRICKDOOR_REFLECT(EventReverseGravity) {}

}  // namespace game
