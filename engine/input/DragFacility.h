#pragma once
// Drags objects with colliders by pointer: a press (mouse or any finger) that begins on a collider
// in `layerMask` picks up that collider's object, or `target` when set (then only presses on the
// target or its children count), and the object follows the pointer until it is released. Each
// finger drags its own object. Disabling the component drops everything it holds.
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/input/Input.h"
#include "engine/scene/Component.h"

namespace eng {

class DragFacility : public Component {
public:
    uint32_t layerMask = ~(1u << 2);  // every layer but "Ignore Raycast"
    Handle<GameObject> target;

    std::function<void(GameObject&)> onDragBegin;
    std::function<void(GameObject&)> onDragEnd;

    bool isDragging() const { return !drags_.empty(); }
    bool isDragging(const GameObject* object) const;

    void Update() override;
    void OnDisable() override;

private:
    struct Drag {
        uint64_t press;
        PointerId pointer;
        Handle<GameObject> object;
        glm::vec3 offset;
    };
    void begin(const PointerEvent& e);
    void end(size_t index);
    std::vector<Drag> drags_;
};

}  // namespace eng
