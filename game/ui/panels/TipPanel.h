#pragma once
// Grows into the full TipPanel; keep these members.
#include "game/ui/framework/BasePanelUI.h"

namespace game {

class TipPanel : public BasePanelUI {
public:
    bool isGetTip = false;  // the current level's hint is unlocked
};

}  // namespace game
