#include "game/player/UnitCtrl.h"

namespace game {

void UnitCtrl::AddMoveBugEvent() {}
void UnitCtrl::RemoveMoveBugEvent() {}

void UnitCtrl::EnableCtrlBtn(bool isEnable) {
    for (auto* b : {leftButton.get(), rightButton.get(), jumpButton.get()})
        if (b) b->setEnabled(isEnable);
}

}  // namespace game
