#include "game/scripting/triggers/TriggerCollision.h"
#include "engine/host/EngineContext.h"

#include "engine/io/Log.h"
#include "game/scripting/triggers/ContactLine.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/reflect/Reflect.h"

namespace game {

void TriggerCollision::OnTriggerEnter2D(eng::Collider2D& other) {
    eng::GameObject& object = other.gameObject();
    contactLine(engine().log, "collider2d ", object.name());
    if (layerInMask(triggerLayer.value, object.layer())) OnTrigger();
}

void TriggerCollision::OnCollisionEnter2D(const eng::Collision2D& collision) {
    if (!collision.gameObject) return;
    contactLine(engine().log, "Collision2D ", collision.gameObject->name());
    if (layerInMask(triggerLayer.value, collision.gameObject->layer())) OnTrigger();
}

TRICKDOOR_REFLECT(TriggerCollision) {
    t.base<TriggerBase>();
    t.field("triggerLayer", &TriggerCollision::triggerLayer);
}

}  // namespace game
