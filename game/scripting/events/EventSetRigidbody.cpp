#include "game/scripting/events/EventSetRigidbody.h"
#include "engine/host/EngineContext.h"

#include <string>

#include "engine/io/Log.h"
#include "engine/reflect/Reflect.h"
#include "game/scripting/events/ScriptError.h"

namespace game {

eng::Rigidbody2D* EventSetRigidbody::body(const char* operation) {
    eng::Rigidbody2D* b = m_rigidbody2D.get();
    if (!b) levelDataError(*this, std::string(operation) + ": m_rigidbody2D is not set");
    return b;
}

void EventSetRigidbody::SetIsKinematic(bool enable) {
    eng::Rigidbody2D* b = m_rigidbody2D.get();
    if (!b) {
        engine().log.error("rigidbody2D is null");
        return;
    }
    b->setIsKinematic(enable);
}

void EventSetRigidbody::FreezeRotation(bool freeze) {
    if (eng::Rigidbody2D* b = body("FreezeRotation")) b->setFreezeRotation(freeze);
}

void EventSetRigidbody::FreezePosX() {
    // The assignment replaces the whole set of constraints instead of adding to it, so a rotation
    // frozen earlier by FreezeRotation(true) is lost.
    if (eng::Rigidbody2D* b = body("FreezePosX")) b->constraints = eng::RigidbodyConstraints2D::FreezePositionX;
}

void EventSetRigidbody::SetVelocity() {
    if (eng::Rigidbody2D* b = body("SetVelocity")) b->setVelocity(velocityV2);
}

TRICKDOOR_REFLECT(EventSetRigidbody) {
    t.field("m_rigidbody2D", &EventSetRigidbody::m_rigidbody2D);
    t.field("velocityV2", &EventSetRigidbody::velocityV2);
    t.operation("SetIsKinematic", &EventSetRigidbody::SetIsKinematic);
    t.operation("FreezeRotation", &EventSetRigidbody::FreezeRotation);
    t.operation("FreezePosX", &EventSetRigidbody::FreezePosX);
    t.operation("SetVelocity", &EventSetRigidbody::SetVelocity);
}

}  // namespace game
