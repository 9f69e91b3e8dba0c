#pragma once
// Grows into the full EventReverseGravity (flips gravity when the reverse-gravity button is
// tapped); keep these members. The level root adds one to levels that reverse gravity.
#include "engine/scene/Component.h"

namespace game {

class EventReverseGravity : public eng::Component {};

}  // namespace game
