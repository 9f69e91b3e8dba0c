/*
 * Registers the radius for reflection and supplies the outline as one circle piece.
 */
#include "engine/physics/CircleCollider2D.h"

#include <cmath>

#include "engine/reflect/Reflect.h"

namespace eng {

TRICKDOOR_REFLECT(CircleCollider2D) {
    t.base<Collider2D>();
    t.field("radius", &CircleCollider2D::radius);
}

void CircleCollider2D::shapes(std::vector<ColliderShape>& out) const {
    ColliderShape s;
    s.circle = true;
    s.center = offset;
    // A negative radius counts as its positive twin.
    s.radius = std::abs(radius);
    out.push_back(std::move(s));
}

}  // namespace eng
