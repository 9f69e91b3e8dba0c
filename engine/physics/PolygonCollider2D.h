#pragma once
// A polygon collider: a simple outline, convex or not (split into convex pieces).
#include "engine/physics/Collider2D.h"

namespace eng {

class PolygonCollider2D : public Collider2D {
public:
    // Outlines longer than this are not built (cutting one into pieces grows with the cube).
    static constexpr size_t kMaxPoints = 64;

    std::vector<glm::vec2> points{{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}};
    void shapes(std::vector<ColliderShape>& out) const override;

protected:
    bool outlineAsBuilt() const override { return points == built_; }
    void rememberOutline() override { built_ = points; }

private:
    std::vector<glm::vec2> built_{};

public:
    // What level data must give: 3 to kMaxPoints corners, a simple outline with an area.
    void checkOutline(std::vector<std::string>& problems) const;

private:
    mutable std::vector<glm::vec2> cachedPoints_;
    mutable glm::vec2 cachedOffset_{0.0f};
    mutable std::vector<ColliderShape> cachedPieces_;
};

}  // namespace eng
