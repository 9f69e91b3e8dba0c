#pragma once
// Root of a UI tree. Its rectangle covers the window; with a CanvasScaler on the same object its
// units are reference pixels, otherwise window pixels. Root canvases are drawn over the world in
// order of sortingOrder (UISystem keeps the list), their elements in sibling order (later siblings on top).
#include <glm/glm.hpp>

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

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace eng
