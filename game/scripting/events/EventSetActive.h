#pragma once
// Switches one object on or off by its own active flag.
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

namespace game {

class EventSetActive : public eng::Behaviour {
public:
    eng::Handle<eng::GameObject> obj;

    void SetActive(bool isActive);
};

}  // namespace game
