#pragma once
// Grows into the full Character; keep these members.
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Handle.h"

namespace game {

class Character : public eng::Component {
public:
    float RunSpeed = 250;
    float JumpPower = 550;
    float GravityScale = 3;  // the body's gravity scale; levels scale it
    bool AllowDoubleJump = true;
    bool AllowMultiJump = false;
    eng::Handle<eng::Rigidbody2D> body2D;        // taken from the same object at start
    eng::Handle<eng::Component> tapOnJump;       // the character's TriggerTapOn
    eng::Handle<eng::GameObject> darkMask;       // dark overlay around the character
};

}  // namespace game
