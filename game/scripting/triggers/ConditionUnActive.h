#pragma once
// Holds while the condition's own object is switched off by its own flag.
#include "game/scripting/triggers/BaseCondition.h"

namespace game {

class ConditionUnActive : public BaseCondition {
public:
    bool VerifyCondition() override;
};

}  // namespace game
