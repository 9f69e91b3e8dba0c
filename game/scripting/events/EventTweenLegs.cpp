#include "game/scripting/events/EventTweenLegs.h"
#include "engine/host/EngineContext.h"

#include "engine/input/Input.h"
#include "engine/reflect/Reflect.h"
#include "game/scripting/events/ScriptError.h"

namespace game {

void EventTweenLegs::Update() {
    // A designer's shortcut kept from the level editor: P plays every motion.
    updateOnlyOnKeyDown();
    if (engine().input.getKeyDown(eng::Key::P)) Play();
}

eng::TweenRef EventTweenLegs::makeKeptLeg(eng::Transform& target, bool forward) {
    eng::TweenRef t = makeLeg(target, forward, forward ? forwardTime : backwardTime);
    t.setAutoKill(false);
    if (haveCallBack) {
        // A plain pointer is enough here (OnDestroy kills both legs before this component goes),
        // and it keeps the step small enough to live inside the function object: making a leg in
        // the middle of play allocates nothing.
        struct LegDone {
            EventTweenLegs* self;
            bool forward;
            void operator()() const { forward ? self->forwardLegDone() : self->backwardLegDone(); }
        };
        t.onComplete(LegDone{this, forward});
    }
    t.setEase(forward ? forwardEase : backwardEase);
    return t;
}

void EventTweenLegs::Play() {
    eng::GameObject* target = targetObject.get();
    if (!target) {
        levelDataError(*this, "Play: targetObject is not set");
        return;
    }
    if (tweener1) {
        if (tweener2.isPlaying()) tweener2.complete();
        tweener1.restart();
    } else {
        tweener1 = makeKeptLeg(target->transform(), true);
    }
}

void EventTweenLegs::PlayBackward() {
    if (!targetObject) {
        levelDataError(*this, "PlayBackward: targetObject is not set");
        return;
    }
    if (tweener1.isPlaying()) tweener1.complete();
    startBackward();
}

void EventTweenLegs::startBackward() {
    eng::GameObject* target = targetObject.get();
    if (!target) {
        levelDataError(*this, "targetObject is gone");
        return;
    }
    if (tweener2) tweener2.restart();
    else tweener2 = makeKeptLeg(target->transform(), false);
}

void EventTweenLegs::stopLegs() {
    tweener1.kill();
    tweener2.kill();
    tweener1 = {};
    tweener2 = {};
}

// Not a component of its own: the fields and operations its motions share.
TRICKDOOR_REFLECT(EventTweenLegs) {
    t.abstract();
    t.field("targetObject", &EventTweenLegs::targetObject);
    t.field("forwardTime", &EventTweenLegs::forwardTime);
    t.field("backwardTime", &EventTweenLegs::backwardTime);
    t.field("forwardEase", &EventTweenLegs::forwardEase);
    t.field("backwardEase", &EventTweenLegs::backwardEase);
    t.field("loop", &EventTweenLegs::loop);
    t.field("playOnStart", &EventTweenLegs::playOnStart);
    t.field("haveCallBack", &EventTweenLegs::haveCallBack);
    t.operation("Play", &EventTweenLegs::Play);
    t.operation("PlayForward", &EventTweenLegs::PlayForward);
    t.operation("PlayBackward", &EventTweenLegs::PlayBackward);
}

}  // namespace game
