/*
 * Registers the sphere's colour and size as fields for level data.
 */
#include "game/scripting/props/GizmosSphere.h"

#include "engine/reflect/Reflect.h"

namespace game {

TRICKDOOR_REFLECT(GizmosSphere) {
    t.field("color", &GizmosSphere::color);
    t.field("size", &GizmosSphere::size);
}

}  // namespace game
