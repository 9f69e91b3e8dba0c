/*
 * Lets level data call the door's Close through a named operation, and reports through
 * levelDataError when the handle gives no door.
 */
#include "game/scripting/props/EventOpenDoor.h"

#include "engine/reflect/Reflect.h"
#include "game/scripting/events/ScriptError.h"

namespace game {

void EventOpenDoor::OpenDoorOnStart() {
    if (Door* d = door.get()) d->Close();
    else levelDataError(*this, "OpenDoorOnStart: door is not set");
}

TRICKDOOR_REFLECT(EventOpenDoor) {
    t.field("door", &EventOpenDoor::door);
    t.operation("OpenDoorOnStart", &EventOpenDoor::OpenDoorOnStart);
}

}  // namespace game
