#pragma once
// A forward and a backward leg between two local positions, chained through their completion
// steps: forward, pause `backwardDelay`, backward, then either the finish list or (in a loop)
// pause `forwardDelay` and forward again. Both legs are kept motions, restarted on every play.
#include <glm/glm.hpp>

#include "engine/reflect/VoidEvent.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"

namespace game {

class EventTweenPosition : public eng::Behaviour {
public:
    eng::Handle<eng::GameObject> targetObject;
    glm::vec3 starPos{0.0f};
    glm::vec3 endPos{0.0f};
    float forwardTime = 0;
    float backwardTime = 0;
    eng::Ease forwardEase = eng::Ease::Linear;
    eng::Ease backwardEase = eng::Ease::Linear;
    bool loop = false;
    bool playOnStart = false;
    float playOnStartDelay = 0;
    bool haveCallBack = true;
    float forwardDelay = 0;
    float backwardDelay = 0;
    eng::VoidEvent m_FinishEvent;
    eng::TweenRef tweener1;  // run-time: forward leg
    eng::TweenRef tweener2;  // run-time: backward leg

    void Play();
    void PlayForward() { Play(); }
    void PlayBackward();
    void Stop();
    void SetStartPos();

    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void OnTweener1Complete();
    void OnTweener2Complete();
    void Tweener1Complete();  // the backward leg, after its pause
    void Tweener2Complete();  // the next forward leg, after its pause
    void startBackward();
    eng::TweenRef makeForward(eng::Transform& target);
    eng::TweenRef makeBackward(eng::Transform& target);
};

}  // namespace game
