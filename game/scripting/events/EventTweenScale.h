#pragma once
// A forward and a backward leg between two local scales, chained without pauses; in a loop it
// pulses for ever. Both legs are kept motions, restarted on every play.
#include <glm/glm.hpp>

#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"

namespace game {

class EventTweenScale : public eng::Behaviour {
public:
    eng::Handle<eng::GameObject> targetObject;
    glm::vec3 starScale{0.0f};
    glm::vec3 endScale{0.0f};
    float forwardTime = 0;
    float backwardTime = 0;
    eng::Ease forwardEase = eng::Ease::Linear;
    eng::Ease backwardEase = eng::Ease::Linear;
    bool loop = false;
    bool playOnStart = false;
    bool haveCallBack = true;
    eng::TweenRef tweener1;  // run-time: forward leg
    eng::TweenRef tweener2;  // run-time: backward leg

    void Play();
    void PlayForward() { Play(); }
    void PlayBackward();

    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void OnTweener1Complete();
    void OnTweener2Complete();
    void startBackward();
};

}  // namespace game
