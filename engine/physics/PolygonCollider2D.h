#pragma once
// A polygon collider: a simple outline, convex or not (split into convex pieces).
#include "engine/physics/Collider2D.h"

namespace eng {

class PolygonCollider2D : public Collider2D {
public:
    std::vector<glm::vec2> points{{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}};
    void shapes(std::vector<ColliderShape>& out) const override;

private:
    mutable std::vector<glm::vec2> cachedPoints_;
    mutable glm::vec2 cachedOffset_{0.0f};
    mutable std::vector<ColliderShape> cachedPieces_;
};

}  // namespace eng
