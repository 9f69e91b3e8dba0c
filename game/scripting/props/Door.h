#pragma once
// The level's exit: a leaf that shrinks away sideways and a padlock that drops and fades when the
// door opens; closing grows the leaf back and puts the padlock in its place half-way.
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tween.h"

namespace game {

class Door : public eng::Behaviour {
public:
    eng::Handle<eng::GameObject> doorObj;         // the door leaf
    eng::Handle<eng::Rigidbody2D> lockRid2d;      // the padlock's body
    eng::Handle<eng::SpriteRenderer> lockSprite;  // the padlock's picture
    float doorOpenTime = 1;
    float doorCloseTime = 1;
    bool isPlayCloseSound = true;

    void Open();
    void Close();
    // Open from the beginning: no motion, no sound.
    void OpenOnStart();
    // The padlock back on the door.
    void CloseLock();

    void OnDestroy() override;

private:
    void OpenLock1();  // the padlock drops
    void OpenLock2();  // and fades out
    void fadeLock(float alpha, float seconds);
    void scaleLeaf(float x, float seconds);

    eng::TweenRef leafTween_;
    eng::TweenRef lockFade_;
};

}  // namespace game
