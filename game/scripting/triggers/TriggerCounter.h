#pragma once
// Counts calls of AddCount1 and fires at each one from `needCount` on.
#include "game/scripting/triggers/TriggerBase.h"

namespace game {

class TriggerCounter : public TriggerBase {
public:
    int needCount = 0;
    int curCount = 0;  // set to 0 at start, whatever the level data says

    void InitTrigger() override;
    void AddCount1();
};

}  // namespace game
