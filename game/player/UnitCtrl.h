#pragma once
// Turns the on-screen control buttons into the character's two inputs: a movement axis every
// physics step (Move) and action flags every frame (Perform). Levels twist the controls here:
// mirrored directions, latching "buggy" buttons, dead buttons, scripted jumps.
//
// On the desktop the keys and a game controller press the buttons (ControlKeys says which key is
// which button), so every twist of a button is a twist of its key too. A key works on its own
// only where there is no button for it: the down key while the level shows no down button, the
// action key without an action button, and every key when no button is set at all.
#include <array>
#include <cstdint>
#include <glm/glm.hpp>

#include "engine/input/DragFacility.h"
#include "engine/reflect/VoidEvent.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "game/player/ButtonDown.h"
#include "game/player/ButtonPress.h"
#include "game/player/Character.h"
#include "game/player/ControlKeys.h"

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
    // A controller switched off (the play panel hidden by a result) lets go of every button its
    // keys held and stops the character: no input reaches it until the controller is back.
    void OnDisable() override;

    // The buttons standing in the left, right and jump places, for the keys of those places: the
    // left key presses whatever button stands where the left button belongs. Unset places are
    // the buttons' own. The play panel sets them when a level moves the buttons around.
    void SetKeyPlaces(eng::Handle<ButtonPress> atLeft, eng::Handle<ButtonPress> atRight, eng::Handle<ButtonPress> atJump);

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
    std::string axisLine_;  // the per-step log line, its storage kept
    // Presses and releases the buttons for this frame's keys and pad buttons, once per frame.
    void PressFromDevices();
    void PressControl(Control c, bool down);
    ButtonPress* PlaceButton(Control c) const;

    std::array<bool, size_t(Control::Count)> deviceHeld_{};
    // What each held key pressed, so its release lets go of the same button even after the
    // places changed.
    std::array<eng::Handle<ButtonPress>, size_t(Control::Count)> pressedPress_{};
    std::array<eng::Handle<ButtonDown>, size_t(Control::Count)> pressedDown_{};
    eng::Handle<ButtonPress> placeLeft_, placeRight_, placeJump_;
    uint64_t devicesFrame_ = UINT64_MAX;

    struct Latch {
        eng::Handle<ButtonPress> button;
        eng::VoidEvent ButtonPress::*list;
        eng::VoidEvent::ListenerId id;
    };
    std::vector<Latch> moveBugListeners_;
};

}  // namespace game
