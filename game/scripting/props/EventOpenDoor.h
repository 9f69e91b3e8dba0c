#pragma once
// Despite its name, closes the door it refers to (a level's "door open on start" slams shut).
#include "engine/scene/Component.h"
#include "game/scripting/props/Door.h"

namespace game {

class EventOpenDoor : public eng::Behaviour {
public:
    eng::Handle<Door> door;

    void OpenDoorOnStart();
};

}  // namespace game
