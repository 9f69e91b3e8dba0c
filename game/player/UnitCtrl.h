#pragma once
// Turns the on-screen control buttons and the keyboard into the character's two inputs: a
// movement axis every physics step (Move) and action flags every frame (Perform). Levels twist
// the controls here: mirrored directions, latching "buggy" buttons, dead buttons, scripted jumps.
#include <glm/glm.hpp>

#include "engine/input/DragFacility.h"
#include "engine/reflect/VoidEvent.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "game/player/ButtonDown.h"
#include "game/player/ButtonPress.h"
#include "game/player/Character.h"

namespace game {

class UnitCtrl : public eng::Component {
public:
    eng::Handle<ButtonPress> leftButton, rightButton, jumpButton, downButton;
    eng::Handle<ButtonDown> actionButton, reverseGravityButton;
    eng::Handle<Character> curCharacter;
    eng::Handle<eng::DragFacility> dragUnitComponent;
    glm::vec2 axis{0.0f};
    bool isHorizontalStillPressed = false;
    float moveSpeed = 1;
    float jumpSpeed = 1;
    int reverse = 1;  // +1 normal, -1 left and right swapped
    bool callJump = false;

    void FixedUpdate() override;
    void Update() override;
    void OnDestroy() override;

    // A jump asked for by level scripting.
    void CallJump();
    // Enables or disables the left, right and jump buttons and lets go of them.
    void EnableCtrlBtn(bool isEnable);
    void ResetMoveBtn();
    void AddMoveBugEvent();
    void RemoveMoveBugEvent();
    void MoveLeftDownBugEvent();
    void MoveLeftUpBugEvent();
    void MoveRightDownBugEvent();
    void MoveRightUpBugEvent();

private:
    struct Latch {
        eng::Handle<ButtonPress> button;
        eng::VoidEvent ButtonPress::*list;
        eng::VoidEvent::ListenerId id;
    };
    std::vector<Latch> moveBugListeners_;
};

}  // namespace game
