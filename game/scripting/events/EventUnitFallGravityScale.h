#pragma once
// Makes the fall after a jump heavier: from the first check after the peak the character falls
// with GravityScaleMultiply times its gravity, until it lands.
#include "engine/scene/Component.h"
#include "game/core/Subscription.h"

namespace game {

class EventUnitFallGravityScale : public eng::Component {
public:
    float GravityScaleMultiply = 1;
    float normalGriavityScale = 0;  // run-time
    bool isJumping = false;         // run-time: a watch is running

    void OnEnable() override;
    void OnDisable() override;
    void JumpEvent();
    void MoveDown();
    void CheckJumpSpeed();
    void CheckJumpDownSpeed();

private:
    void watch();
    NBEvent::Subscription jump_;  // while enabled
};

}  // namespace game
