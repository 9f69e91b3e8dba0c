#include "game/scripting/events/EventUnitFallGravityScale.h"
#include "engine/host/EngineContext.h"

#include "engine/io/Log.h"
#include "engine/reflect/Reflect.h"
#include "game/core/EventManager.h"
#include "game/core/UConst.h"
#include "game/scripting/events/PlayerAccess.h"

namespace game {

namespace {
constexpr float kCheckInterval = 0.05f;

eng::Rigidbody2D* characterBody(eng::World& world) {
    Character* c = currentCharacter(world);
    return c ? c->body2D.get() : nullptr;
}
}  // namespace

void EventUnitFallGravityScale::OnEnable() {
    // The saved scale is both the base of the multiplication and the value restored at landing, so
    // it is read before the subscription can start a watch.
    if (eng::Rigidbody2D* body = characterBody(world())) normalGriavityScale = body->gravityScale;
    jump_ = EventManager::Instance(world())->Register(UConst::Event_Unit_Jump, NBEvent::EventHandler::bind(this, &EventUnitFallGravityScale::JumpEvent));
}

void EventUnitFallGravityScale::OnDisable() { jump_.reset(); }

void EventUnitFallGravityScale::JumpEvent() {
    engine().log.info("trigger event--------------");
    watch();
}

void EventUnitFallGravityScale::MoveDown() { watch(); }

void EventUnitFallGravityScale::watch() {
    // A trigger during a running watch is dropped; otherwise two chains of checks would work on
    // the same body.
    if (isJumping) return;
    isJumping = true;
    CheckJumpSpeed();
}

void EventUnitFallGravityScale::CheckJumpSpeed() {
    eng::Rigidbody2D* body = characterBody(world());
    if (!body) {
        isJumping = false;
        return;
    }
    if (body->velocity().y < 0) {
        // Multiplies the saved scale, not the current one, so repeated falls do not compound: a
        // saved 2 with a multiplier of 1.5 gives 3 each time.
        body->gravityScale = GravityScaleMultiply * normalGriavityScale;
        CheckJumpDownSpeed();
    } else {
        Invoke("CheckJumpSpeed", kCheckInterval, [this] { CheckJumpSpeed(); });
    }
}

void EventUnitFallGravityScale::CheckJumpDownSpeed() {
    eng::Rigidbody2D* body = characterBody(world());
    if (!body) {
        isJumping = false;
        return;
    }
    if (body->velocity().y != 0) {
        Invoke("CheckJumpDownSpeed", kCheckInterval, [this] { CheckJumpDownSpeed(); });
        return;
    }
    body->gravityScale = normalGriavityScale;
    isJumping = false;
}

TRICKDOOR_REFLECT(EventUnitFallGravityScale) {
    t.field("GravityScaleMultiply", &EventUnitFallGravityScale::GravityScaleMultiply);
    t.operation("MoveDown", &EventUnitFallGravityScale::MoveDown);
    t.operation("CheckJumpSpeed", &EventUnitFallGravityScale::CheckJumpSpeed);
    t.operation("CheckJumpDownSpeed", &EventUnitFallGravityScale::CheckJumpDownSpeed);
}

}  // namespace game
