#pragma once
// Records the current level as passed without ending it.
#include "engine/scene/Component.h"

namespace game {

class EventSetMaxLevel : public eng::Behaviour {
public:
    void SetMaxLevel();
};

}  // namespace game
