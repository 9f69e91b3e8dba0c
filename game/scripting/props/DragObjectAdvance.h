#pragma once
// Lets the player drag its object with the primary pointer, from a press that begins on the
// object's collider; the grab point stays under the finger.
#include <glm/glm.hpp>

#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/scene/Component.h"

namespace game {

class DragObjectAdvance : public eng::Behaviour {
public:
    eng::Handle<eng::Camera> curCamera;  // run-time: the main camera, taken at start
    glm::vec3 offset{0.0f};              // run-time: object minus pointer, in screen terms
    bool closed = false;                 // run-time

    // From now on dragging no longer moves the object.
    void Close() { closed = true; }

    void Start() override;
    void Update() override;

private:
    glm::vec3 toScreen(glm::vec3 world) const;
    glm::vec3 toWorld(glm::vec3 screen) const;

    eng::PointerId dragPointer_ = eng::kNoPointer;
    uint64_t dragPress_ = 0;
};

}  // namespace game
