#pragma once
// Glues the game camera to the character: it becomes the character's child and moves with it.
// The follow ends with the level: releasing the level (or this component going) gives the
// camera back its own place.
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

namespace game {

class GameCamera;

class EventCameraFollowPlayer : public eng::Component {
public:
    void Follow();
    void OnDestroy() override;

private:
    eng::Handle<GameCamera> camera_;  // the camera this component glued, if any
};

}  // namespace game
