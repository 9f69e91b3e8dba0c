#pragma once
// A tapped on-screen button (action, reverse gravity): reports the touch for the rest of that
// frame and raises onButtonDown on every touch.
#include "engine/reflect/VoidEvent.h"
#include "engine/scene/Component.h"
#include "engine/ui/PointerEvents.h"

namespace game {

class ButtonDown : public eng::Component, public eng::IPointerHandler {
public:
    eng::VoidEvent onButtonDown;
    bool isButtonDown = false;  // from the touch until the end of that frame
    bool isButtonUp = true;     // while not touched

    // A touch and a lift as a finger makes them (keys and pad buttons use them too).
    void Press();
    void Release();

    void OnPointerDown(const eng::PointerEventData&) override;
    void OnPointerUp(const eng::PointerEventData&) override;
    // A button switched off mid-touch never hears the finger lift: it lets go now.
    void OnDisable() override;
};

}  // namespace game
