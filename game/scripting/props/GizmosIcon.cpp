/*
 * Registers the marker's icon name as a field for level data.
 */
#include "game/scripting/props/GizmosIcon.h"

#include "engine/reflect/Reflect.h"

namespace game {

TRICKDOOR_REFLECT(GizmosIcon) {
    t.field("iconName", &GizmosIcon::iconName);
}

}  // namespace game
