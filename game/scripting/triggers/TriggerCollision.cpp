#include "game/scripting/triggers/TriggerCollision.h"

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


void TriggerCollision::OnTriggerEnter2D(eng::Collider2D& other) {
    eng::GameObject& object = other.gameObject();
    if (eng::log::enabled()) errorLine("collider2d ", object.name());
    if (layerInMask(triggerLayer.value, object.layer())) OnTrigger();
}

void TriggerCollision::OnCollisionEnter2D(const eng::Collision2D& collision) {
    if (!collision.gameObject) return;
    if (eng::log::enabled()) errorLine("Collision2D ", collision.gameObject->name());
    if (layerInMask(triggerLayer.value, collision.gameObject->layer())) OnTrigger();
}

TRICKDOOR_REFLECT(TriggerCollision) {
    t.base<TriggerBase>();
    t.field("triggerLayer", &TriggerCollision::triggerLayer);
}

}  // namespace game
