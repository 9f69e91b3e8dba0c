#include "game/scripting/events/EventTweenScale.h"

#include "engine/input/Input.h"
#include "engine/reflect/Reflect.h"
#include "game/scripting/events/Guarded.h"
#include "game/scripting/events/ScriptError.h"

namespace game {

void EventTweenScale::Start() {
    if (playOnStart) Play();
}

void EventTweenScale::Update() {
    if (eng::Input::getKeyDown(eng::Key::P)) Play();
}

void EventTweenScale::OnDestroy() {
    tweener1.kill();
    tweener2.kill();
}

void EventTweenScale::Play() {
    eng::GameObject* target = targetObject.get();
    if (!target) {
        levelDataError(*this, "Play: targetObject is not set");
        return;
    }
    if (tweener1) {
        if (tweener2.isPlaying()) tweener2.complete();
        tweener1.restart();
        return;
    }
    tweener1 = eng::Tween::localScale(target->transform(), endScale, forwardTime);
    tweener1.setAutoKill(false);
    if (haveCallBack) tweener1.onComplete(guarded(this, &EventTweenScale::OnTweener1Complete));
    tweener1.setEase(forwardEase);
}

void EventTweenScale::PlayBackward() {
    if (!targetObject) {
        levelDataError(*this, "PlayBackward: targetObject is not set");
        return;
    }
    if (tweener1.isPlaying()) tweener1.complete();
    startBackward();
}

void EventTweenScale::startBackward() {
    eng::GameObject* target = targetObject.get();
    if (!target) {
        levelDataError(*this, "targetObject is gone");
        return;
    }
    if (tweener2) {
        tweener2.restart();
        return;
    }
    tweener2 = eng::Tween::localScale(target->transform(), starScale, backwardTime);
    tweener2.setAutoKill(false);
    if (haveCallBack) tweener2.onComplete(guarded(this, &EventTweenScale::OnTweener2Complete));
    tweener2.setEase(backwardEase);
}

void EventTweenScale::OnTweener1Complete() { startBackward(); }

void EventTweenScale::OnTweener2Complete() {
    if (loop) Play();
}

TRICKDOOR_REFLECT(EventTweenScale) {
    t.field("targetObject", &EventTweenScale::targetObject);
    t.field("starScale", &EventTweenScale::starScale);
    t.field("endScale", &EventTweenScale::endScale);
    t.field("forwardTime", &EventTweenScale::forwardTime);
    t.field("backwardTime", &EventTweenScale::backwardTime);
    t.field("forwardEase", &EventTweenScale::forwardEase);
    t.field("backwardEase", &EventTweenScale::backwardEase);
    t.field("loop", &EventTweenScale::loop);
    t.field("playOnStart", &EventTweenScale::playOnStart);
    t.field("haveCallBack", &EventTweenScale::haveCallBack);
    t.operation("Play", &EventTweenScale::Play);
    t.operation("PlayForward", &EventTweenScale::PlayForward);
    t.operation("PlayBackward", &EventTweenScale::PlayBackward);
}

}  // namespace game
