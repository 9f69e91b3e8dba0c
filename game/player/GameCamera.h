#pragma once
// Grows into the full GameCamera; keep these members.
#include "engine/render/Camera.h"
#include "engine/scene/Handle.h"
#include "game/core/Singleton.h"

namespace game {

class GameCamera : public Singleton<GameCamera> {
public:
    eng::Handle<eng::Camera> curCamera;  // the game camera
    float cameraSize = 5;                // the fitted orthographic size
    float CameraSize() const { return cameraSize; }
};

}  // namespace game
