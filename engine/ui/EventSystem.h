#pragma once
// Delivers pointer events to UI widgets and keeps track, per pointer, of the widget pressed and
// the widgets under it. Presses that land on a raycast target are caught: world gestures never
// see them.
#include <glm/glm.hpp>
#include <memory>

#include "engine/input/Input.h"

namespace eng {

class GameObject;
class UIGraphic;
class Canvas;
class EngineContext;

struct UIHit {
    UIGraphic* graphic = nullptr;
    Canvas* canvas = nullptr;
    glm::vec2 canvasPoint{0};
    explicit operator bool() const { return graphic != nullptr; }
};

class EventSystem {
public:
    explicit EventSystem(EngineContext& ctx);
    ~EventSystem();
    EventSystem(const EventSystem&) = delete;
    EventSystem& operator=(const EventSystem&) = delete;

    // Processes this frame's pointer events. Called by UISystem::update.
    void process();
    // Whether the pointer is over a raycast target, or its current press was caught by the UI.
    [[nodiscard]] bool pointerOverUI(PointerId id = kMousePointer) const;
    // Top-most raycast target under a window pixel.
    UIHit raycast(glm::vec2 pixel);
    GameObject* selected() const;
    void setSelected(GameObject* object);
    // Forgets every pointer and the selection (no exit or deselect events).
    void reset();

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace eng
