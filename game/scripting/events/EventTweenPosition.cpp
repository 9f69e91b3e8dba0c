#include "game/scripting/events/EventTweenPosition.h"

#include "engine/input/Input.h"
#include "engine/reflect/Reflect.h"
#include "game/scripting/events/Guarded.h"
#include "game/scripting/events/ScriptError.h"

namespace game {

void EventTweenPosition::Start() {
    if (playOnStart) Invoke("Play", playOnStartDelay, [this] { Play(); });
}

void EventTweenPosition::Update() {
    // A designer's shortcut kept from the level editor: P plays every motion.
    if (eng::Input::getKeyDown(eng::Key::P)) Play();
}

eng::TweenRef EventTweenPosition::makeForward(eng::Transform& target) {
    eng::TweenRef t = eng::Tween::localMove(target, endPos, forwardTime, false);
    t.setAutoKill(false);
    if (haveCallBack) t.onComplete(guarded(this, &EventTweenPosition::OnTweener1Complete));
    t.setEase(forwardEase);
    return t;
}

eng::TweenRef EventTweenPosition::makeBackward(eng::Transform& target) {
    eng::TweenRef t = eng::Tween::localMove(target, starPos, backwardTime, false);
    t.setAutoKill(false);
    if (haveCallBack) t.onComplete(guarded(this, &EventTweenPosition::OnTweener2Complete));
    t.setEase(backwardEase);
    return t;
}

void EventTweenPosition::Play() {
    eng::GameObject* target = targetObject.get();
    if (!target) {
        levelDataError(*this, "Play: targetObject is not set");
        return;
    }
    if (tweener1) {
        // Completing the backward leg runs its completion step (finish list, or the loop's replay).
        if (tweener2.isPlaying()) tweener2.complete();
        tweener1.restart();
    } else {
        tweener1 = makeForward(target->transform());
    }
}

void EventTweenPosition::PlayBackward() {
    eng::GameObject* target = targetObject.get();
    if (!target) {
        levelDataError(*this, "PlayBackward: targetObject is not set");
        return;
    }
    if (tweener1.isPlaying()) tweener1.complete();
    startBackward();
}

void EventTweenPosition::startBackward() {
    eng::GameObject* target = targetObject.get();
    if (!target) {
        levelDataError(*this, "targetObject is gone");
        return;
    }
    if (tweener2) tweener2.restart();
    else tweener2 = makeBackward(target->transform());
}

void EventTweenPosition::OnTweener1Complete() {
    if (backwardDelay > 0) Invoke("Tweener1Complete", backwardDelay, [this] { Tweener1Complete(); });
    else startBackward();
}

void EventTweenPosition::Tweener1Complete() { startBackward(); }

void EventTweenPosition::OnTweener2Complete() {
    if (loop) {
        if (forwardDelay > 0) Invoke("Tweener2Complete", forwardDelay, [this] { Tweener2Complete(); });
        else Play();
    } else {
        m_FinishEvent.Invoke();
    }
}

void EventTweenPosition::Tweener2Complete() { Play(); }

void EventTweenPosition::Stop() {
    tweener1.kill();
    tweener2.kill();
    tweener1 = {};
    tweener2 = {};
}

void EventTweenPosition::OnDestroy() { Stop(); }

void EventTweenPosition::SetStartPos() {
    eng::GameObject* target = targetObject.get();
    if (!target) {
        levelDataError(*this, "SetStartPos: targetObject is not set");
        return;
    }
    target->transform().setLocalPosition(starPos);
}

TRICKDOOR_REFLECT(EventTweenPosition) {
    t.field("targetObject", &EventTweenPosition::targetObject);
    t.field("starPos", &EventTweenPosition::starPos);
    t.field("endPos", &EventTweenPosition::endPos);
    t.field("forwardTime", &EventTweenPosition::forwardTime);
    t.field("backwardTime", &EventTweenPosition::backwardTime);
    t.field("forwardEase", &EventTweenPosition::forwardEase);
    t.field("backwardEase", &EventTweenPosition::backwardEase);
    t.field("loop", &EventTweenPosition::loop);
    t.field("playOnStart", &EventTweenPosition::playOnStart);
    t.field("playOnStartDelay", &EventTweenPosition::playOnStartDelay);
    t.field("haveCallBack", &EventTweenPosition::haveCallBack);
    t.field("forwardDelay", &EventTweenPosition::forwardDelay);
    t.field("backwardDelay", &EventTweenPosition::backwardDelay);
    t.field("m_FinishEvent", &EventTweenPosition::m_FinishEvent);
    t.operation("Play", &EventTweenPosition::Play);
    t.operation("PlayForward", &EventTweenPosition::PlayForward);
    t.operation("PlayBackward", &EventTweenPosition::PlayBackward);
    t.operation("Stop", &EventTweenPosition::Stop);
    t.operation("SetStartPos", &EventTweenPosition::SetStartPos);
}

}  // namespace game
