#pragma once
// Carried by some level data; it does nothing.
#include "engine/scene/Component.h"

namespace game {

class EventSetPosition : public eng::Behaviour {};

}  // namespace game
