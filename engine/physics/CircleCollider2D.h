#pragma once
// A circle collider: `radius` around `offset`; a non-uniform scale takes the larger axis.
#include "engine/physics/Collider2D.h"

namespace eng {

class CircleCollider2D : public Collider2D {
public:
    float radius = 0.5f;
    void shapes(std::vector<ColliderShape>& out) const override;

protected:
    bool outlineAsBuilt() const override { return radius == built_; }
    void rememberOutline() override { built_ = radius; }

private:
    float built_{};

public:
};

}  // namespace eng
