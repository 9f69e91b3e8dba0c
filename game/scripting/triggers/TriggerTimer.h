#pragma once
// Fires once, `delayTime` seconds of game time after its start.
#include "engine/time/Scheduler.h"
#include "game/scripting/triggers/TriggerBase.h"

namespace game {

class TriggerTimer : public TriggerBase {
public:
    float delayTime = 0.0f;
    eng::TimerHandle timer;  // run-time

    void InitTrigger() override;
    void OnDestroy() override;

private:
    void OnTimer();
};

}  // namespace game
