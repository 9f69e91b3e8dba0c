#include "game/scripting/events/EventReverseGravity.h"
#include "engine/host/EngineContext.h"

#include "engine/io/Log.h"
#include "engine/reflect/Reflect.h"
#include "game/scripting/events/Guarded.h"
#include "game/scripting/events/PlayerAccess.h"

namespace game {

void EventReverseGravity::OnEnable() {
    UnitCtrl* unitCtrl = currentUnitCtrl(world());
    ButtonDown* button = unitCtrl ? unitCtrl->reverseGravityButton.get() : nullptr;
    if (!button) {
        engine().log.warning("EventReverseGravity: no reverse-gravity button to listen to");
        return;
    }
    listened_.reset(button);
    listener_ = button->onButtonDown.AddListener(guarded(this, &EventReverseGravity::ReverseGravity));
}

void EventReverseGravity::OnDisable() {
    if (ButtonDown* button = listened_.get()) button->onButtonDown.RemoveListener(listener_);
    listened_.reset();
    listener_ = 0;
}

void EventReverseGravity::ReverseGravity() {
    Character* character = currentCharacter(world());
    if (!character) {
        engine().log.error("EventReverseGravity: there is no character");
        return;
    }
    eng::Rigidbody2D* body = character->body2D.get();
    if (body) body->setVelocity(glm::vec2(0.0f));
    eng::Transform& t = character->transform();
    t.setLocalPosition(t.localPosition() + glm::vec3(0.0f, isNormal ? 1.5f : -1.5f, 0.0f));
    glm::vec3 scale = t.localScale();
    scale.y = -scale.y;
    t.setLocalScale(scale);
    if (body) body->gravityScale = -body->gravityScale;
    isNormal = !isNormal;
}

TRICKDOOR_REFLECT(EventReverseGravity) { t.operation("ReverseGravity", &EventReverseGravity::ReverseGravity); }

}  // namespace game
