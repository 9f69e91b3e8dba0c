/*
 * Registers the marker's colour and size as fields for level data.
 */
#include "game/scripting/props/GizmosDebug.h"

#include "engine/reflect/Reflect.h"

namespace game {

TRICKDOOR_REFLECT(GizmosDebug) {
    t.field("color", &GizmosDebug::color);
    t.field("size", &GizmosDebug::size);
}

}  // namespace game
