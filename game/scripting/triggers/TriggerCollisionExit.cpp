#include "game/scripting/triggers/TriggerCollisionExit.h"
#include "engine/host/EngineContext.h"

#include "engine/io/Log.h"
#include "game/scripting/triggers/ContactLine.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/reflect/Reflect.h"

namespace game {

void TriggerCollisionExit::OnCollisionExit2D(const eng::Collision2D& collision) {
    if (!collision.gameObject) return;
    contactLine(engine().log, "collision exit 2d ", collision.gameObject->name());
    if (layerInMask(triggerLayer.value, collision.gameObject->layer())) OnTrigger();
}

void TriggerCollisionExit::OnTriggerExit2D(eng::Collider2D& other) {
    eng::GameObject& object = other.gameObject();
    contactLine(engine().log, "collider2D exit 2d ", object.name());
    if (layerInMask(triggerLayer.value, object.layer())) OnTrigger();
}

TRICKDOOR_REFLECT(TriggerCollisionExit) {
    t.base<TriggerBase>();
    t.field("triggerLayer", &TriggerCollisionExit::triggerLayer);
}

}  // namespace game
