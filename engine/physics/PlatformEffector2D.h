#pragma once
// A one-way platform: colliders on its object marked `usedByEffector` hold only contacts whose
// normal lies within `surfaceArc` degrees around the object's up (turned by `rotationalOffset`),
// so a body jumps up through from below and stands on top.
#include <cstdint>

#include "engine/scene/Component.h"

namespace eng {

class PlatformEffector2D : public Component {
public:
    bool useOneWay = true;
    float surfaceArc = 180.0f;
    float rotationalOffset = 0.0f;
    bool useColliderMask = false;
    uint32_t colliderMask = ~0u;  // with useColliderMask: the layers it acts on
};

}  // namespace eng
