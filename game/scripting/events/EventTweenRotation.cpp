/*
 * Turns this object's local rotation between two quaternions that Start computes from the Euler
 * fields, so later changes to those fields have no effect on the swings. Each swing makes a new
 * tween, whose completion step may start the opposite one.
 */
#include "game/scripting/events/EventTweenRotation.h"

#include "engine/reflect/Reflect.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Tween.h"
#include "game/scripting/events/Guarded.h"

namespace game {

void EventTweenRotation::Start() {
    // Both quaternions must be ready before playOnStart begins a swing; until then they are the
    // identity.
    fromQ = eng::quatFromEuler(fromV3);
    toQ = eng::quatFromEuler(toV3);
    if (playOnStart) PlayForward();
}

void EventTweenRotation::PlayForward() {
    eng::TweenRef t = eng::Tween::localRotateQuaternion(transform(), fromQ, durTime);
    // Without isLoop the chain ends here, so a single PlayBackward gives two swings: to toQ, then
    // to fromQ.
    if (isLoop) t.onComplete(guarded(this, &EventTweenRotation::PlayBackward));
}

void EventTweenRotation::PlayBackward() {
    eng::Tween::localRotateQuaternion(transform(), toQ, durTime)
        .onComplete(guarded(this, &EventTweenRotation::PlayForward));
}

TRICKDOOR_REFLECT(EventTweenRotation) {
    t.field("fromV3", &EventTweenRotation::fromV3);
    t.field("toV3", &EventTweenRotation::toV3);
    t.field("durTime", &EventTweenRotation::durTime);
    t.field("isLoop", &EventTweenRotation::isLoop);
    t.field("playOnStart", &EventTweenRotation::playOnStart);
    t.operation("Play", &EventTweenRotation::Play);
    t.operation("PlayForward", &EventTweenRotation::PlayForward);
    t.operation("PlayBackward", &EventTweenRotation::PlayBackward);
}

}  // namespace game
