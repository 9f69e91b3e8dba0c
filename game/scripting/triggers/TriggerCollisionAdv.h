#pragma once
// Fires when a contact begins from the side `triggerDirection`, with an object whose layer is in
// `triggerLayer`. Trigger volumes judge the side from the two objects' positions against the
// box's proportions; solid contacts from the contact normal.
#include <glm/glm.hpp>

#include "engine/physics/BoxCollider2D.h"
#include "engine/reflect/LayerMask.h"
#include "game/scripting/triggers/ETriggerDirection.h"
#include "game/scripting/triggers/TriggerBase.h"

namespace game {

class TriggerCollisionAdv : public TriggerBase {
public:
    eng::LayerMask triggerLayer;
    ETriggerDirection triggerDirection = ETriggerDirection::None;

    // Taken at start, not stored in level data.
    eng::Handle<eng::BoxCollider2D> boxCollider2D;
    float heightWidth = 0.0f;  // box height / width
    float widthHeight = 0.0f;  // box width / height
    float compareValue = 0.01f;

    void InitTrigger() override;
    void OnTriggerEnter2D(eng::Collider2D& other) override;
    void OnCollisionEnter2D(const eng::Collision2D& collision) override;

    // Side of a unit offset (other object minus own object) for a box with these ratios.
    [[nodiscard]] static ETriggerDirection directionFromOffset(glm::vec2 direction, float widthHeight,
                                                               float heightWidth);
    // Side of a contact normal that points from the other body towards ours.
    [[nodiscard]] static ETriggerDirection directionFromNormal(glm::vec2 normal, float compareValue);
};

}  // namespace game
