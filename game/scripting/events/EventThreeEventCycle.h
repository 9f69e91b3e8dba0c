#pragma once
// Rotates through three event lists: one, two, three, one, ...
#include "engine/reflect/VoidEvent.h"
#include "engine/scene/Component.h"

namespace game {

class EventThreeEventCycle : public eng::Behaviour {
public:
    eng::VoidEvent m_voidOneEvent;
    eng::VoidEvent m_voidTwoEvent;
    eng::VoidEvent m_voidThreeEvent;
    int curIndex = 0;  // run-time

    void TriggerEvent();
};

}  // namespace game
