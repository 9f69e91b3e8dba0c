#pragma once
// Root of a UI tree. Its rectangle covers the window; with a CanvasScaler on the same object its
// units are reference pixels, otherwise window pixels. Root canvases are drawn over the world in
// order of sortingOrder, their elements in sibling order (later siblings on top).
#include <glm/glm.hpp>
#include <vector>

#include "engine/scene/Component.h"

namespace eng {

class Canvas : public Component {
public:
    int sortingOrder = 0;

    // Window pixels per canvas unit.
    float scaleFactor() const;
    // Canvas size in canvas units.
    glm::vec2 size() const;
    // Window pixel (origin top-left, y down) <-> canvas point (origin bottom-left, y up).
    glm::vec2 screenToCanvas(glm::vec2 pixel) const;
    glm::vec2 canvasToScreen(glm::vec2 point) const;
    // No canvas above it.
    bool isRootCanvas() const;

    // Every enabled root canvas on an active object, lowest sortingOrder first.
    static std::vector<Canvas*> rootCanvases();
    static void rootCanvases(std::vector<Canvas*>& out);  // the same into a kept list

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace eng
