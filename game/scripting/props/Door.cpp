#include "game/scripting/props/Door.h"

#include "engine/reflect/Reflect.h"
#include "engine/scene/Transform.h"
#include "game/scripting/events/ScriptError.h"
#include "game/services/ESoundType.h"
#include "game/services/SoundManager.h"

namespace game {

namespace {
constexpr float kLockDropDelay = 0.2f;
constexpr float kLockFadeDelay = 0.5f;
constexpr float kLockFadeTime = 0.5f;
}  // namespace

void Door::scaleLeaf(float x, float seconds) {
    // A newer open or close takes over from the one still running.
    leafTween_.kill();
    leafTween_ = eng::Tween::localScaleX(doorObj->transform(), x, seconds);
}

void Door::fadeLock(float alpha, float seconds) {
    lockFade_.kill();
    // The tween belongs to the sprite and ends with it, so a plain pointer is safe in its calls
    // (and small enough that making them allocates nothing).
    eng::SpriteRenderer* sprite = lockSprite.get();
    lockFade_ = eng::Tween::floatTo(
        eng::Handle<eng::Component>(sprite), [sprite] { return sprite ? sprite->alpha() : 0.0f; },
        [sprite](float a) {
            if (sprite) sprite->setAlpha(a);
        },
        alpha, seconds);
}

void Door::Open() {
    if (!doorObj) {
        levelDataError(*this, "Open: doorObj is not set");
        return;
    }
    scaleLeaf(0.0f, doorOpenTime);
    SoundManager::Instance(world())->PlayAudio(ToString(ESoundType::DoorOpen), false, 1.0f);
    Invoke("OpenLock1", kLockDropDelay, [this] { OpenLock1(); });
}

void Door::OpenLock1() {
    if (!lockRid2d) {
        levelDataError(*this, "OpenLock1: lockRid2d is not set");
        return;
    }
    lockRid2d->setIsKinematic(false);
    Invoke("OpenLock2", kLockFadeDelay, [this] { OpenLock2(); });
}

void Door::OpenLock2() {
    if (!lockSprite) {
        levelDataError(*this, "OpenLock2: lockSprite is not set");
        return;
    }
    fadeLock(0.0f, kLockFadeTime);
}

void Door::Close() {
    if (!doorObj) {
        levelDataError(*this, "Close: doorObj is not set");
        return;
    }
    scaleLeaf(1.0f, doorCloseTime);
    Invoke("CloseLock", doorCloseTime * 0.5f, [this] { CloseLock(); });
    // Channels take volumes up to 1; the door slams at full volume.
    if (isPlayCloseSound) SoundManager::Instance(world())->PlayAudio(ToString(ESoundType::DoorClosing), false, 5.0f);
}

void Door::CloseLock() {
    // A drop or fade still pending from an earlier opening would undo the padlock's return.
    CancelInvoke("OpenLock1");
    CancelInvoke("OpenLock2");
    if (!lockSprite) {
        levelDataError(*this, "CloseLock: lockSprite is not set");
        return;
    }
    fadeLock(1.0f, kLockFadeTime);
    if (!lockRid2d) {
        levelDataError(*this, "CloseLock: lockRid2d is not set");
        return;
    }
    lockRid2d->setIsKinematic(true);
    // A kinematic body keeps its speed; the padlock must stay where it is put.
    lockRid2d->setVelocity(glm::vec2(0.0f));
    lockRid2d->setAngularVelocity(0.0f);
    lockRid2d->transform().setLocalPosition(glm::vec3(0.0f));
}

void Door::OpenOnStart() {
    if (!doorObj) {
        levelDataError(*this, "OpenOnStart: doorObj is not set");
        return;
    }
    leafTween_.kill();
    glm::vec3 s = doorObj->transform().localScale();
    s.x = 0.0f;
    doorObj->transform().setLocalScale(s);
    if (!lockRid2d) {
        levelDataError(*this, "OpenOnStart: lockRid2d is not set");
        return;
    }
    lockRid2d->setIsKinematic(false);
    if (!lockSprite) {
        levelDataError(*this, "OpenOnStart: lockSprite is not set");
        return;
    }
    lockFade_.kill();
    lockSprite->setAlpha(0.0f);
}

void Door::OnDestroy() {
    leafTween_.kill();
    lockFade_.kill();
}

TRICKDOOR_REFLECT(Door) {
    t.field("doorObj", &Door::doorObj);
    t.field("lockRid2d", &Door::lockRid2d);
    t.field("lockSprite", &Door::lockSprite);
    t.field("doorOpenTime", &Door::doorOpenTime);
    t.field("doorCloseTime", &Door::doorCloseTime);
    t.field("isPlayCloseSound", &Door::isPlayCloseSound);
    t.operation("Open", &Door::Open);
    t.operation("Close", &Door::Close);
    t.operation("OpenOnStart", &Door::OpenOnStart);
    t.operation("CloseLock", &Door::CloseLock);
}

}  // namespace game
