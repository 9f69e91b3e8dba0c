#pragma once
// A held on-screen control button (left, right, jump, down): pressed from the touch until the
// finger lifts or leaves it. A disabled button ignores touches and raises nothing.
#include "engine/reflect/VoidEvent.h"
#include "engine/scene/Component.h"
#include "engine/ui/PointerEvents.h"

namespace game {

class ButtonPress : public eng::Component, public eng::IPointerHandler {
public:
    eng::VoidEvent m_voidEvent;  // every frame while held
    eng::VoidEvent m_ExitEvent;  // released or left
    eng::VoidEvent OnDownEvent;  // touched
    bool isDown = false;   // from the touch until the end of that frame
    bool isPress = false;  // while held
    // The finger is on the button. Unlike isPress, which the unit controller clears every frame
    // for the jump button (one touch, one jump), this stays set until the finger lifts: a held
    // jump button keeps climbing a ladder.
    bool isHeld = false;

    bool IsDown() const { return isDown; }
    void IsDown(bool value) { isDown = value; }
    bool IsPress() const { return isPress; }
    void IsPress(bool value) { isPress = value; }

    // A press and a release as a finger makes them; a key or pad button held for this button uses
    // the same two, so whatever a level does to the button it does to the key.
    void Press();
    void Release();

    void OnPointerDown(const eng::PointerEventData&) override;
    void OnPointerUp(const eng::PointerEventData&) override;
    void OnPointerExit(const eng::PointerEventData&) override;
    void LateUpdate() override;
    // A button switched off mid-touch never hears the finger lift: it lets go now.
    void OnDisable() override;
};

}  // namespace game
