#pragma once
// Editor-only marker: an icon at the object's position in the level editor. Nothing in the
// running game.
#include <string>

#include "engine/scene/Component.h"

namespace game {

class GizmosIcon : public eng::Behaviour {
public:
    std::string iconName = "StartPos.png";
};

}  // namespace game
