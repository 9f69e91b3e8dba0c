#pragma once
// Moves its own object by a world-space offset at a given speed; every play adds a new move
// from wherever the object is.
#include <glm/glm.hpp>
#include <optional>

#include "engine/reflect/VoidEvent.h"
#include "engine/scene/Component.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"

namespace game {

class EventMoveAdd : public eng::Behaviour {
public:
    glm::vec3 moveAdd{0.0f};
    float speed = 1;
    eng::Ease moveEase = eng::Ease::Linear;
    bool playOnStart = false;
    // Absent once CleanFinishEvent has dropped it.
    std::optional<eng::VoidEvent> m_FinishEvent{std::in_place};
    glm::vec3 startPos{0.0f};  // run-time
    eng::TweenRef m_tweener;   // run-time: the latest move

    void Play();
    void MoveAddX(float moveAddX);
    void MoveAddY(float moveAddY);
    void SetSpeed(float s) { speed = s; }
    void Stop();
    void ResetMoveAdd();
    void CleanFinishEvent();

    void Start() override;

private:
    void finished();
};

}  // namespace game
