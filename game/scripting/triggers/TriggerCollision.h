#pragma once
// Fires when a contact begins (trigger volume or solid) with an object whose layer is in `triggerLayer`.
#include "engine/reflect/LayerMask.h"
#include "game/scripting/triggers/TriggerBase.h"

namespace game {

class TriggerCollision : public TriggerBase {
public:
    eng::LayerMask triggerLayer;

    void OnTriggerEnter2D(eng::Collider2D& other) override;
    void OnCollisionEnter2D(const eng::Collision2D& collision) override;
};

}  // namespace game
