#pragma once
// Editor-only marker: a small sphere at the object's position in the level editor. Nothing in
// the running game.
#include <glm/glm.hpp>

#include "engine/scene/Component.h"

namespace game {

class GizmosDebug : public eng::Behaviour {
public:
    glm::vec4 color{1, 0, 0, 1};
    float size = 0.1f;
};

}  // namespace game
