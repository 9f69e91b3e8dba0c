#pragma once
// A marker level data may carry; it does nothing.
#include "engine/scene/Component.h"

namespace game {

class TriggerOnTip : public eng::Behaviour {};

}  // namespace game
