#pragma once
// Alternates between two event lists, the first one first.
#include "engine/reflect/VoidEvent.h"
#include "engine/scene/Component.h"

namespace game {

class EventTwoEventCycle : public eng::Behaviour {
public:
    eng::VoidEvent m_voidOneEvent;
    eng::VoidEvent m_voidTwoEvent;
    int curIndex = 0;  // run-time

    void TriggerEvent();
};

}  // namespace game
