/*
 * Supplies the position legs, and the pauses between them, to the there-and-back motion of the
 * base class. With haveCallBack on, the end of a leg leads to the next one, at once or through a
 * delayed Invoke; with it off, no leg follows and the finish list is not fired.
 */
#include "game/scripting/events/EventTweenPosition.h"

#include "engine/reflect/Reflect.h"
#include "game/scripting/events/ScriptError.h"

namespace game {

void EventTweenPosition::Start() {
    if (playOnStart) Invoke("Play", playOnStartDelay, [this] { Play(); });
}

eng::TweenRef EventTweenPosition::makeLeg(eng::Transform& target, bool forward, float duration) {
    return eng::Tween::localMove(target, forward ? endPos : starPos, duration, false);
}

void EventTweenPosition::afterForwardLeg() {
    // With a backwardDelay of 0.5 the return waits that long after the forward leg ends; zero or
    // less starts it inside the completion step.
    if (backwardDelay > 0) Invoke("Tweener1Complete", backwardDelay, [this] { Tweener1Complete(); });
    else startBackward();
}

void EventTweenPosition::afterBackwardLeg() {
    if (loop) {
        if (forwardDelay > 0) Invoke("Tweener2Complete", forwardDelay, [this] { Tweener2Complete(); });
        else Play();
    } else {
        // A looping motion does not reach this list. Play completes a backward leg that is still
        // running, so the list can fire then too.
        m_FinishEvent.Invoke();
    }
}

void EventTweenPosition::SetStartPos() {
    eng::GameObject* target = targetObject.get();
    if (!target) {
        levelDataError(*this, "SetStartPos: targetObject is not set");
        return;
    }
    target->transform().setLocalPosition(starPos);
}

TRICKDOOR_REFLECT(EventTweenPosition) {
    t.base<EventTweenLegs>();
    t.field("starPos", &EventTweenPosition::starPos);
    t.field("endPos", &EventTweenPosition::endPos);
    t.field("playOnStartDelay", &EventTweenPosition::playOnStartDelay);
    t.field("forwardDelay", &EventTweenPosition::forwardDelay);
    t.field("backwardDelay", &EventTweenPosition::backwardDelay);
    t.field("m_FinishEvent", &EventTweenPosition::m_FinishEvent);
    t.operation("Stop", &EventTweenPosition::Stop);
    t.operation("SetStartPos", &EventTweenPosition::SetStartPos);
}

}  // namespace game
