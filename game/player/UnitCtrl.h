#pragma once
// Grows into the full UnitCtrl; keep these members.
#include "engine/input/DragFacility.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "game/player/ButtonDown.h"
#include "game/player/ButtonPress.h"

namespace game {

class UnitCtrl : public eng::Component {
public:
    eng::Handle<ButtonPress> leftButton, rightButton, jumpButton;
    eng::Handle<ButtonDown> reverseGravityButton;
    eng::Handle<eng::DragFacility> dragUnitComponent;
    int reverse = 1;  // +1 normal, -1 left and right swapped

    void AddMoveBugEvent();
    void RemoveMoveBugEvent();
    // Enables or disables the left, right and jump buttons.
    void EnableCtrlBtn(bool isEnable);
};

}  // namespace game
