/*
 * Supplies the scale legs for the there-and-back motion of the base class, which does the
 * chaining, looping and restarting; Start begins the first leg if playOnStart is set.
 */
#include "game/scripting/events/EventTweenScale.h"

#include "engine/reflect/Reflect.h"

namespace game {

void EventTweenScale::Start() {
    if (playOnStart) Play();
}

eng::TweenRef EventTweenScale::makeLeg(eng::Transform& target, bool forward, float duration) {
    return eng::Tween::localScale(target, forward ? endScale : starScale, duration);
}

TRICKDOOR_REFLECT(EventTweenScale) {
    t.base<EventTweenLegs>();
    t.field("starScale", &EventTweenScale::starScale);
    t.field("endScale", &EventTweenScale::endScale);
}

}  // namespace game
