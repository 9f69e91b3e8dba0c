/*
 * Registers the box's size for reflection and supplies its outline as one four-cornered piece.
 */
#include "engine/physics/BoxCollider2D.h"

#include "engine/reflect/Reflect.h"

namespace eng {

TRICKDOOR_REFLECT(BoxCollider2D) {
    t.base<Collider2D>();
    t.field("size", &BoxCollider2D::size);
}

void BoxCollider2D::shapes(std::vector<ColliderShape>& out) const {
    // A negative size gives the same box as its positive twin.
    const glm::vec2 h = glm::abs(size) * 0.5f;
    ColliderShape s;
    s.points = {offset + glm::vec2(-h.x, -h.y), offset + glm::vec2(h.x, -h.y), offset + glm::vec2(h.x, h.y),
                offset + glm::vec2(-h.x, h.y)};
    out.push_back(std::move(s));
}

}  // namespace eng
