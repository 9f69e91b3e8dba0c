#pragma once
// Makes the character jump as if the jump button had been pressed.
#include "engine/scene/Component.h"

namespace game {

class EventUnitJump : public eng::Component {
public:
    void Jump();
};

}  // namespace game
