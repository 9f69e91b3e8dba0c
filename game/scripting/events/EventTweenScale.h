#pragma once
// A forward and a backward leg between two local scales, chained without pauses; in a loop it
// pulses for ever.
#include <glm/glm.hpp>

#include "game/scripting/events/EventTweenLegs.h"

namespace game {

class EventTweenScale : public EventTweenLegs {
public:
    glm::vec3 starScale{0.0f};
    glm::vec3 endScale{0.0f};

    void Start() override;

protected:
    eng::TweenRef makeLeg(eng::Transform& target, bool forward, float duration) override;
};

}  // namespace game
