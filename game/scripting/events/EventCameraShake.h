#pragma once
// Shakes the game camera without end, from the start or when asked; switched off, the camera goes
// back to where it stood before the shake.
#include "engine/scene/Component.h"
#include "engine/tween/Tween.h"

namespace game {

class EventCameraShake : public eng::Component {
public:
    bool shakerOnStart = false;
    eng::TweenRef shakeTweener;  // run-time: the latest shake

    void Start() override;
    void OnDisable() override;
    void CameraShake();
};

}  // namespace game
