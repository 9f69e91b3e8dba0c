#pragma once
// Grows into the full ButtonDown (a tapped on-screen button); keep these members.
#include "engine/scene/Component.h"

namespace game {

class ButtonDown : public eng::Component {};

}  // namespace game
