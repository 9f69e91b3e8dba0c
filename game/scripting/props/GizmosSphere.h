#pragma once
// Editor-only marker: a sphere at the object's position in the level editor. Nothing in the
// running game.
#include <glm/glm.hpp>

#include "engine/scene/Component.h"

namespace game {

class GizmosSphere : public eng::Behaviour {
public:
    glm::vec4 color{1, 0.92f, 0.016f, 1};
    float size = 0.25f;
};

}  // namespace game
