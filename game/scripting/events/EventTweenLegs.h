#pragma once
// What a there-and-back motion of a target shares: a forward leg to an end value and a backward
// leg to the start value, chained through their completion steps. Both legs are kept motions,
// made on their first play and restarted on every later one. The motion says what property its
// legs move and what follows each leg.
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"

namespace game {

class EventTweenLegs : public eng::Behaviour {
public:
    eng::Handle<eng::GameObject> targetObject;
    float forwardTime = 0;
    float backwardTime = 0;
    eng::Ease forwardEase = eng::Ease::Linear;
    eng::Ease backwardEase = eng::Ease::Linear;
    bool loop = false;
    bool playOnStart = false;
    bool haveCallBack = true;
    eng::TweenRef tweener1;  // run-time: forward leg
    eng::TweenRef tweener2;  // run-time: backward leg

    // The forward leg from the start; a backward leg still running is completed first, which runs
    // its completion step (the finish, or the loop's next play).
    void Play();
    void PlayForward() { Play(); }
    // A forward leg still running is completed first (its step runs), then the backward leg plays.
    void PlayBackward();

    void Update() override;
    void OnDestroy() override { stopLegs(); }

protected:
    // The leg's bare tween on `target`: forward to the end value, backward to the start value.
    virtual eng::TweenRef makeLeg(eng::Transform& target, bool forward, float duration) = 0;
    // Completion steps, when haveCallBack: by default straight back, and then again if looping.
    virtual void afterForwardLeg() { startBackward(); }
    virtual void afterBackwardLeg() {
        if (loop) Play();
    }
    void startBackward();
    void stopLegs();

private:
    eng::TweenRef makeKeptLeg(eng::Transform& target, bool forward);
    void forwardLegDone() { afterForwardLeg(); }
    void backwardLegDone() { afterBackwardLeg(); }
};

}  // namespace game
