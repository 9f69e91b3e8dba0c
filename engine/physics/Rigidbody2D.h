#pragma once
// A 2D rigid body. The body follows its object when code moves the object, and the object
// follows the body after every step (x, y and the turn about z; the object's z and its other
// turns stay).
#include <cstdint>
#include <glm/glm.hpp>

#include "engine/scene/Component.h"

class b2Body;

namespace eng {

class Physics2D;

enum class RigidbodyType2D { Dynamic = 0, Kinematic = 1, Static = 2 };

enum class RigidbodyConstraints2D : int {
    None = 0,
    FreezePositionX = 1,
    FreezePositionY = 2,
    FreezePosition = 3,
    FreezeRotation = 4,
    FreezeAll = 7,
};
constexpr RigidbodyConstraints2D operator|(RigidbodyConstraints2D a, RigidbodyConstraints2D b) {
    return RigidbodyConstraints2D(int(a) | int(b));
}
constexpr RigidbodyConstraints2D operator&(RigidbodyConstraints2D a, RigidbodyConstraints2D b) {
    return RigidbodyConstraints2D(int(a) & int(b));
}
constexpr RigidbodyConstraints2D operator~(RigidbodyConstraints2D a) { return RigidbodyConstraints2D(~int(a) & 7); }
constexpr bool hasConstraint(RigidbodyConstraints2D set, RigidbodyConstraints2D flag) { return (int(set) & int(flag)) != 0; }

enum class ForceMode2D { Force = 0, Impulse = 1 };
using ForceMode = ForceMode2D;

class Rigidbody2D : public Component {
public:
    // Level data.
    RigidbodyType2D bodyType = RigidbodyType2D::Dynamic;
    float gravityScale = 1.0f;
    float mass = 1.0f;
    float linearDrag = 0.0f;
    float angularDrag = 0.05f;
    RigidbodyConstraints2D constraints = RigidbodyConstraints2D::None;
    bool simulated = true;

    ~Rigidbody2D() override;

    void SetBodyType(RigidbodyType2D type);
    bool isKinematic() const { return bodyType == RigidbodyType2D::Kinematic; }
    void setIsKinematic(bool on) { SetBodyType(on ? RigidbodyType2D::Kinematic : RigidbodyType2D::Dynamic); }
    bool freezeRotation() const { return hasConstraint(constraints, RigidbodyConstraints2D::FreezeRotation); }
    void setFreezeRotation(bool on) {
        constraints = on ? constraints | RigidbodyConstraints2D::FreezeRotation
                         : constraints & ~RigidbodyConstraints2D::FreezeRotation;
    }

    glm::vec2 velocity() const;
    void setVelocity(glm::vec2 v);
    glm::vec2 linearVelocity() const { return velocity(); }
    void setLinearVelocity(glm::vec2 v) { setVelocity(v); }
    float angularVelocity() const;  // degrees per second
    void setAngularVelocity(float degreesPerSecond);

    // Centre of mass in the body's frame; by default the centre of its colliders.
    glm::vec2 centerOfMass() const;
    void setCenterOfMass(glm::vec2 local);
    glm::vec2 worldCenterOfMass() const;

    glm::vec2 position() const;  // world position of the body's origin
    float rotation() const;      // degrees

    // Force: acts during the next step only. Impulse: changes the velocity at once.
    void AddForce(glm::vec2 force, ForceMode2D mode = ForceMode2D::Force);
    // Moves the body to `position` over the next step, carrying what stands on it.
    void MovePosition(glm::vec2 position);
    void MoveRotation(float degrees);

    void Awake() override;
    void OnDestroy() override;

private:
    friend class PhysicsWorld;
    b2Body* body_ = nullptr;
    uint64_t syncedStamp_ = 0;
    glm::vec2 syncedPosition_{0.0f};
    float syncedAngle_ = 0.0f;        // radians, as the body had it after the last sync
    glm::vec2 pendingVelocity_{0.0f};  // before the body exists
    float pendingAngularVelocity_ = 0.0f;
    glm::vec2 pendingForce_{0.0f};
    glm::vec2 customCenter_{0.0f};
    bool hasCustomCenter_ = false;
    bool massDirty_ = true;
    float appliedMass_ = -1.0f;
    bool hasMoveTarget_ = false, hasRotationTarget_ = false;
    glm::vec2 moveTarget_{0.0f};
    float rotationTarget_ = 0.0f;  // radians
    // Per step.
    bool driven_ = false;
    glm::vec2 driveTarget_{0.0f};
    float driveAngle_ = 0.0f;
    glm::vec2 savedVelocity_{0.0f};
    float savedAngularVelocity_ = 0.0f;
    glm::vec2 preStepPosition_{0.0f};
    glm::vec2 preStepVelocity_{0.0f};
    bool registered_ = false;
    Physics2D* physics_ = nullptr;  // the one it is registered with
    size_t slot_ = 0;  // place in the physics world's list while registered
    bool poseRefused_ = false;  // said once
};

}  // namespace eng
