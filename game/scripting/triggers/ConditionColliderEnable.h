#pragma once
// Holds while the first 2D collider of its own object (found at start) is enabled.
#include "engine/physics/Collider2D.h"
#include "game/scripting/triggers/BaseCondition.h"

namespace game {

class ConditionColliderEnable : public BaseCondition {
public:
    eng::Handle<eng::Collider2D> c2d;

    void Start() override;
    bool VerifyCondition() override;
    std::string levelDataProblem() const override;
};

}  // namespace game
