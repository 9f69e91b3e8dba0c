#pragma once
// Fires whenever the pause panel's continue button closes it ("EventPauseClose"), while enabled.
#include "game/scripting/triggers/BusListener.h"
#include "game/scripting/triggers/TriggerBase.h"

namespace game {

class TriggerOnPausePanelClose : public TriggerBase {
public:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void OnPausePanelClose(const std::any& sender, const NBEvent::Event& e);
    BusListener listener_;
};

}  // namespace game
