#pragma once
// Fires when the pause panel switches sound ("EventSoundToggle") to the state `triggerOn` names.
#include "game/core/EventManager.h"
#include "game/scripting/triggers/TriggerBase.h"

namespace game {

enum class ESoundToggle {
    On = 0,   // fire when sound effects are on
    Off = 1,  // fire when they are off
};

class TriggerSoundToggle : public TriggerBase {
public:
    bool triggerOnStart = false;
    ESoundToggle triggerOn = ESoundToggle::On;

    void InitTrigger() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnSoundToggle(const std::any& sender, const NBEvent::Event& e);
    void Judge();
    NBEvent::Subscription listener_;  // while enabled
};

}  // namespace game
