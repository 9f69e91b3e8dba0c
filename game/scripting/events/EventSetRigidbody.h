#pragma once
// Changes a body of the level: kinematic or dynamic, rotation frozen or free, horizontal position
// frozen, a given velocity.
#include <glm/glm.hpp>

#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

namespace game {

class EventSetRigidbody : public eng::Component {
public:
    eng::Handle<eng::Rigidbody2D> m_rigidbody2D;
    glm::vec2 velocityV2{0.0f};

    void SetIsKinematic(bool enable);
    void FreezeRotation(bool freeze);
    // Exactly one constraint afterwards: the horizontal position; a frozen rotation is freed.
    void FreezePosX();
    void SetVelocity();

private:
    eng::Rigidbody2D* body(const char* operation);
};

}  // namespace game
