#pragma once
// Grows into the full PlayPanel; keep these members.
#include <glm/glm.hpp>

#include "engine/scene/Handle.h"
#include "game/player/ButtonPress.h"
#include "game/player/UnitCtrl.h"
#include "game/ui/framework/BasePanelUI.h"

namespace game {

class PlayPanel : public BasePanelUI {
public:
    eng::Handle<UnitCtrl> unitCtrl;
    eng::Handle<ButtonPress> leftBtn, rightBtn, jumpBtn;
    glm::vec3 leftBtnPos{0}, rightBtnPos{0}, jumpBtnPos{0};  // home positions, captured at initialisation

    // Left button to the jump button's place, right to the left's, jump to the right's.
    void SetCrlBtnPosWorng();
    // Each button back to its own place.
    void ResetCrlBtn();
};

}  // namespace game
