#pragma once
// Fires once when the level starts.
#include "game/scripting/triggers/TriggerBase.h"

namespace game {

class TriggerOnStart : public TriggerBase {
public:
    // Replaces the base start hook: one firing attempt, no InitTrigger.
    void Start() override;
};

}  // namespace game
