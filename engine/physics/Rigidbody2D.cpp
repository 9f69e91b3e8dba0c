#include "engine/physics/Rigidbody2D.h"
#include "engine/host/EngineContext.h"

#include <box2d/box2d.h>

#include <cmath>

#include "engine/physics/Physics2D.h"
#include "engine/reflect/Reflect.h"
#include "engine/scene/Transform.h"

TRICKDOOR_ENUM_NAMES(eng::RigidbodyType2D, {"Dynamic", 0}, {"Kinematic", 1}, {"Static", 2});
// The values are bit flags: FreezePosition 3 is 1 | 2, and FreezeAll 7 adds FreezeRotation 4.
TRICKDOOR_ENUM_NAMES(eng::RigidbodyConstraints2D, {"None", 0}, {"FreezePositionX", 1}, {"FreezePositionY", 2},
                     {"FreezePosition", 3}, {"FreezeRotation", 4}, {"FreezeAll", 7});

namespace eng {

TRICKDOOR_REFLECT(Rigidbody2D) {
    t.field("bodyType", &Rigidbody2D::bodyType);
    t.field("gravityScale", &Rigidbody2D::gravityScale);
    t.field("mass", &Rigidbody2D::mass);
    t.field("linearDrag", &Rigidbody2D::linearDrag);
    t.field("angularDrag", &Rigidbody2D::angularDrag);
    t.field("constraints", &Rigidbody2D::constraints);
    t.field("simulated", &Rigidbody2D::simulated);
    t.operation("SetBodyType", &Rigidbody2D::SetBodyType);
}

namespace {
constexpr float kDegrees = 57.29577951308232f;
}

Rigidbody2D::~Rigidbody2D() {
    if (physics_) physics_->remove(*this);
}

void Rigidbody2D::Awake() { engine().physics.add(*this); }
void Rigidbody2D::OnDestroy() {
    transform().setQuietMoves(false);
    if (physics_) physics_->remove(*this);
}

void Rigidbody2D::SetBodyType(RigidbodyType2D type) {
    bodyType = type;
    // Moves of a body that is no longer swept by the steps count as scene changes again at once.
    if (type != RigidbodyType2D::Kinematic) transform().setQuietMoves(false);
}

glm::vec2 Rigidbody2D::velocity() const {
    if (!body_) return pendingVelocity_;
    const b2Vec2 v = body_->GetLinearVelocity();
    return {v.x, v.y};
}

void Rigidbody2D::setVelocity(glm::vec2 v) {
    if (!std::isfinite(v.x) || !std::isfinite(v.y)) return;  // Box2D cannot step it
    pendingVelocity_ = v;
    if (body_) body_->SetLinearVelocity({v.x, v.y});
}

float Rigidbody2D::angularVelocity() const {
    return (body_ ? body_->GetAngularVelocity() : pendingAngularVelocity_) * kDegrees;
}

void Rigidbody2D::setAngularVelocity(float degreesPerSecond) {
    if (!std::isfinite(degreesPerSecond)) return;  // Box2D cannot step it
    pendingAngularVelocity_ = degreesPerSecond / kDegrees;
    if (body_) body_->SetAngularVelocity(pendingAngularVelocity_);
}

glm::vec2 Rigidbody2D::centerOfMass() const {
    // While massDirty_ is set Box2D's centre may be out of date, so a centre just given to
    // setCenterOfMass is answered from customCenter_.
    if (body_ && !massDirty_) {
        const b2Vec2 c = body_->GetLocalCenter();
        return {c.x, c.y};
    }
    return hasCustomCenter_ ? customCenter_ : glm::vec2(0.0f);
}

void Rigidbody2D::setCenterOfMass(glm::vec2 local) {
    customCenter_ = local;
    hasCustomCenter_ = true;
    massDirty_ = true;
}

glm::vec2 Rigidbody2D::worldCenterOfMass() const {
    if (body_ && !massDirty_) {
        const b2Vec2 c = body_->GetWorldCenter();
        return {c.x, c.y};
    }
    // Not yet in the world: the centre as it will be, from the object's placement.
    const glm::vec2 local = centerOfMass();
    return glm::vec2(transform().transformPoint(glm::vec3(local, 0.0f)));
}

glm::vec2 Rigidbody2D::position() const {
    if (!body_) return glm::vec2(transform().position());
    const b2Vec2 p = body_->GetPosition();
    return {p.x, p.y};
}

float Rigidbody2D::rotation() const {
    return body_ ? body_->GetAngle() * kDegrees : transform().eulerAngles().z;
}

void Rigidbody2D::AddForce(glm::vec2 force, ForceMode2D mode) {
    if (!std::isfinite(force.x) || !std::isfinite(force.y)) return;
    if (mode == ForceMode2D::Force) {
        // Forces add up here, so several calls before a step act together.
        pendingForce_ += force;
        return;
    }
    // An impulse changes velocity by impulse / mass: 6 on mass 2 adds 3. Without a body the same
    // sum goes to pendingVelocity_, with 1e-4 used for a mass of zero or less; bodies that are not
    // dynamic ignore it.
    if (body_ && body_->GetType() == b2_dynamicBody) body_->ApplyLinearImpulseToCenter({force.x, force.y}, true);
    else if (!body_ && bodyType == RigidbodyType2D::Dynamic) pendingVelocity_ += force / (mass > 0.0f ? mass : 1e-4f);
}

void Rigidbody2D::MovePosition(glm::vec2 p) {
    // A later call before the step replaces the target.
    moveTarget_ = p;
    hasMoveTarget_ = true;
}

void Rigidbody2D::MoveRotation(float degrees) {
    rotationTarget_ = degrees / kDegrees;
    hasRotationTarget_ = true;
}

}  // namespace eng
