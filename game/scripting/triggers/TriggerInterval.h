#pragma once
// Fires, then again every `interval` seconds for the rest of the level; optionally starts by itself.
#include "game/scripting/triggers/TriggerBase.h"

namespace game {

class TriggerInterval : public TriggerBase {
public:
    float interval = 1.0f;
    bool triggerOnStart = false;
    float startDelay = 0.0f;

    void InitTrigger() override;
    // Fires now and starts one more repetition chain beside those already running.
    void Trigger();
};

}  // namespace game
