#pragma once
// Turns the character's gravity upside down, from event lists or from the reverse-gravity button
// while enabled. The level root adds one to levels that reverse gravity.
#include "engine/reflect/VoidEvent.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

namespace game {

class ButtonDown;

class EventReverseGravity : public eng::Component {
public:
    bool isNormal = true;  // run-time: gravity points the normal way

    void OnEnable() override;
    void OnDisable() override;
    void ReverseGravity();

private:
    eng::Handle<ButtonDown> listened_;
    eng::VoidEvent::ListenerId listener_ = 0;
};

}  // namespace game
