#pragma once
// Fires at every jump the character starts from the ground ("EventUnitJump"), while enabled.
#include "game/core/EventManager.h"
#include "game/scripting/triggers/TriggerBase.h"

namespace game {

class TriggerOnUnitJump : public TriggerBase {
public:
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnUnitJump(const std::any& sender, const NBEvent::Event& e);
    NBEvent::Subscription listener_;  // while enabled
};

}  // namespace game
