#pragma once
// Swings its own object between two orientations: forward to `fromV3`, backward to `toV3`.
// The backward swing always swings forward again; with `isLoop` the forward one swings back.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/scene/Component.h"

namespace game {

class EventTweenRotation : public eng::Behaviour {
public:
    glm::vec3 fromV3{0.0f};
    glm::vec3 toV3{0.0f};
    float durTime = 0;
    bool isLoop = false;
    bool playOnStart = false;
    glm::quat fromQ{1, 0, 0, 0};  // run-time
    glm::quat toQ{1, 0, 0, 0};    // run-time

    void Play() { PlayForward(); }
    void PlayForward();
    void PlayBackward();

    void Start() override;
};

}  // namespace game
