#pragma once
// Fires whenever the pause panel's continue button closes it ("EventPauseClose"), while enabled.
#include "game/core/EventManager.h"
#include "game/scripting/triggers/TriggerBase.h"

namespace game {

class TriggerOnPausePanelClose : public TriggerBase {
public:
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnPausePanelClose(const std::any& sender, const NBEvent::Event& e);
    NBEvent::Subscription listener_;  // while enabled
};

}  // namespace game
