#pragma once
// Turns an object by a number of degrees about the z axis, the shortest way.
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

namespace game {

class EventAddRotation : public eng::Behaviour {
public:
    eng::Handle<eng::GameObject> targetTsf;  // the transform that turns
    float durTime = 1;

    void AddRotation(int angle);
};

}  // namespace game
