#pragma once
// Drives the character on the same object from the platform's named input axes and buttons; a
// simpler stand-in for the on-screen controls.
#include <glm/glm.hpp>

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "game/player/Character.h"

namespace game {

class CharacterInput : public eng::Component {
public:
    eng::Handle<Character> character;  // looked up on the same object at start
    glm::vec2 axis{0.0f};

    void Start() override;
    void FixedUpdate() override;
    void Update() override;
};

}  // namespace game
