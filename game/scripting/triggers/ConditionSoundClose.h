#pragma once
// Holds while sound effects are switched off in the sound manager.
#include "game/scripting/triggers/BaseCondition.h"

namespace game {

class ConditionSoundClose : public BaseCondition {
public:
    bool VerifyCondition() override;
};

}  // namespace game
