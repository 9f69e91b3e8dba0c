#pragma once
// Holds while `targetObj` is switched on by its own flag (its parents do not count).
#include "engine/scene/GameObject.h"
#include "game/scripting/triggers/BaseCondition.h"

namespace game {

class ConditionActive : public BaseCondition {
public:
    eng::Handle<eng::GameObject> targetObj;

    bool VerifyCondition() override;
    std::string levelDataProblem() const override;
};

}  // namespace game
