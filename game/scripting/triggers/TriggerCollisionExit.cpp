#include "game/scripting/triggers/TriggerCollisionExit.h"

#include "engine/io/Log.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/reflect/Reflect.h"

namespace game {

namespace {
// The contact's line, put together in storage kept from one contact to the next: with the log
// on, a contact allocates nothing.
void errorLine(std::string_view head, std::string_view tail) {
    thread_local std::string line;
    line.assign(head);
    line += tail;
    eng::log::error(line);
}
}  // namespace


void TriggerCollisionExit::OnCollisionExit2D(const eng::Collision2D& collision) {
    if (!collision.gameObject) return;
    if (eng::log::enabled()) errorLine("collision exit 2d ", collision.gameObject->name());
    if (layerInMask(triggerLayer.value, collision.gameObject->layer())) OnTrigger();
}

void TriggerCollisionExit::OnTriggerExit2D(eng::Collider2D& other) {
    eng::GameObject& object = other.gameObject();
    if (eng::log::enabled()) errorLine("collider2D exit 2d ", object.name());
    if (layerInMask(triggerLayer.value, object.layer())) OnTrigger();
}

TRICKDOOR_REFLECT(TriggerCollisionExit) {
    t.base<TriggerBase>();
    t.field("triggerLayer", &TriggerCollisionExit::triggerLayer);
}

}  // namespace game
