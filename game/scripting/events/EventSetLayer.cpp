/*
 * Resolves the target and passes it to the layer helper in Util together with the layer's name;
 * without a target it logs a level data error and changes no layer.
 */
#include "game/scripting/events/EventSetLayer.h"

#include "engine/reflect/Reflect.h"
#include "game/scripting/events/ScriptError.h"
#include "game/services/Util.h"

namespace game {

void EventSetLayer::SetLayer() {
    eng::GameObject* target = targetObj.get();
    if (!target) {
        levelDataError(*this, "SetLayer: targetObj is not set");
        return;
    }
    Util::ChangeGameObjectLayer(target, targetLayer, true);
}

TRICKDOOR_REFLECT(EventSetLayer) {
    t.field("targetObj", &EventSetLayer::targetObj);
    t.field("targetLayer", &EventSetLayer::targetLayer);
    t.operation("SetLayer", &EventSetLayer::SetLayer);
}

}  // namespace game
