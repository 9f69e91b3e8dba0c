#pragma once
// Fires when a contact ends (solid or trigger volume) with an object whose layer is in `triggerLayer`.
#include "engine/reflect/LayerMask.h"
#include "game/scripting/triggers/TriggerBase.h"

namespace game {

class TriggerCollisionExit : public TriggerBase {
public:
    eng::LayerMask triggerLayer;

    void OnCollisionExit2D(const eng::Collision2D& collision) override;
    void OnTriggerExit2D(eng::Collider2D& other) override;
};

}  // namespace game
