#pragma once
// A forward and a backward leg between two local positions: forward, pause `backwardDelay`,
// backward, then either the finish list or (in a loop) pause `forwardDelay` and forward again.
#include <glm/glm.hpp>

#include "engine/reflect/VoidEvent.h"
#include "game/scripting/events/EventTweenLegs.h"

namespace game {

class EventTweenPosition : public EventTweenLegs {
public:
    glm::vec3 starPos{0.0f};
    glm::vec3 endPos{0.0f};
    float playOnStartDelay = 0;
    float forwardDelay = 0;
    float backwardDelay = 0;
    eng::VoidEvent m_FinishEvent;

    void Stop() { stopLegs(); }
    void SetStartPos();

    void Start() override;

protected:
    eng::TweenRef makeLeg(eng::Transform& target, bool forward, float duration) override;
    void afterForwardLeg() override;
    void afterBackwardLeg() override;

private:
    void Tweener1Complete() { startBackward(); }  // the backward leg, after its pause
    void Tweener2Complete() { Play(); }           // the next forward leg, after its pause
};

}  // namespace game
