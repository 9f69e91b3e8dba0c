/*
 * Hands the given flag to the object behind `obj`; when the handle yields none, the call does
 * nothing and logs nothing.
 */
#include "game/scripting/events/EventSetActive.h"

#include "engine/reflect/Reflect.h"

namespace game {

void EventSetActive::SetActive(bool isActive) {
    if (eng::GameObject* o = obj.get()) o->SetActive(isActive);
}

TRICKDOOR_REFLECT(EventSetActive) {
    t.field("obj", &EventSetActive::obj);
    t.operation("SetActive", &EventSetActive::SetActive);
}

}  // namespace game
