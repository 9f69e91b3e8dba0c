#pragma once
// Delivers pointer events to UI widgets and keeps track, per pointer, of the widget pressed and
// the widgets under it. Presses that land on a raycast target are caught: world gestures never
// see them.
#include <glm/glm.hpp>

#include "engine/input/Input.h"

namespace eng {

class GameObject;
class UIGraphic;
class Canvas;

struct UIHit {
    UIGraphic* graphic = nullptr;
    Canvas* canvas = nullptr;
    glm::vec2 canvasPoint{0};
    explicit operator bool() const { return graphic != nullptr; }
};

class EventSystem {
public:
    // Processes this frame's pointer events. Called by UISystem::update.
    static void process();
    // Whether the pointer is over a raycast target, or its current press was caught by the UI.
    [[nodiscard]] static bool pointerOverUI(PointerId id = kMousePointer);
    // Top-most raycast target under a window pixel.
    static UIHit raycast(glm::vec2 pixel);
    static GameObject* selected();
    static void setSelected(GameObject* object);
    static void reset();
};

}  // namespace eng
