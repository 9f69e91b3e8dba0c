#pragma once
// Ends the level as won or lost, once.
#include "engine/scene/Component.h"

namespace game {

class EventResult : public eng::Behaviour {
public:
    void Result(bool result);
};

}  // namespace game
