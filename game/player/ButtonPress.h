#pragma once
// Grows into the full ButtonPress (a held on-screen control button); keep these members.
#include "engine/scene/Component.h"

namespace game {

class ButtonPress : public eng::Component {};

}  // namespace game
