#pragma once
// A burst: `repeatCount` firings `interval` seconds apart, started from an event list, once per level.
#include "game/scripting/triggers/TriggerBase.h"

namespace game {

class TriggerRepeat : public TriggerBase {
public:
    float interval = 0.2f;
    int repeatCount = 0;
    int curRepeatCount = 0;  // run-time; never reset

    void OnTriggerRepeat();
};

}  // namespace game
