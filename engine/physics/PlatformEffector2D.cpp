/*
 * Lists the effector's one-way and layer settings under the names level data uses, so that each
 * public field of the component is reflected.
 */
#include "engine/physics/PlatformEffector2D.h"

#include "engine/reflect/Reflect.h"

namespace eng {

TRICKDOOR_REFLECT(PlatformEffector2D) {
    t.field("useOneWay", &PlatformEffector2D::useOneWay);
    t.field("surfaceArc", &PlatformEffector2D::surfaceArc);
    t.field("rotationalOffset", &PlatformEffector2D::rotationalOffset);
    t.field("useColliderMask", &PlatformEffector2D::useColliderMask);
    t.field("colliderMask", &PlatformEffector2D::colliderMask);
}

}  // namespace eng
