#pragma once
// Grows into the full PausePanel; keep these members.
#include "game/ui/framework/BasePanelUI.h"

namespace game {

class PausePanel : public BasePanelUI {
public:
    // The animated hide.
    void CallHide() { Hide(); }
};

}  // namespace game
