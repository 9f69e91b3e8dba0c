#pragma once
// Pointer events on UI widgets. A behaviour that implements IPointerHandler receives the events
// of the top-most raycast target under the pointer, or of that target's nearest parent that has
// a handler (events bubble up).
#include <glm/glm.hpp>

#include "engine/input/Input.h"

namespace eng {

class GameObject;

struct PointerEventData {
    PointerId pointerId = kNoPointer;
    glm::vec2 screenPosition{0};       // window pixels
    glm::vec2 position{0};             // canvas units of the canvas that was hit
    glm::vec2 pressPosition{0};        // canvas units, where the press began
    GameObject* pointerPress = nullptr;  // object that received the down event
    GameObject* pointerEnter = nullptr;  // top-most raycast target under the pointer
};

class IPointerHandler {
public:
    virtual ~IPointerHandler() = default;
    virtual void OnPointerDown(const PointerEventData&) {}
    virtual void OnPointerUp(const PointerEventData&) {}
    virtual void OnPointerEnter(const PointerEventData&) {}
    virtual void OnPointerExit(const PointerEventData&) {}
    // Down and up on the same handler object.
    virtual void OnPointerClick(const PointerEventData&) {}
};

// The selected widget (an input field being typed into) hears when it gains and loses selection.
class ISelectHandler {
public:
    virtual ~ISelectHandler() = default;
    virtual void OnSelect() {}
    virtual void OnDeselect() {}
};

}  // namespace eng
