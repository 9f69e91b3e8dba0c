#pragma once
// A box collider: `size` centred on `offset`.
#include "engine/physics/Collider2D.h"

namespace eng {

class BoxCollider2D : public Collider2D {
public:
    glm::vec2 size{1.0f, 1.0f};
    void shapes(std::vector<ColliderShape>& out) const override;

protected:
    bool outlineAsBuilt() const override { return size == built_; }
    void rememberOutline() override { built_ = size; }

private:
    glm::vec2 built_{};

public:
};

}  // namespace eng
