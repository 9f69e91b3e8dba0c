#pragma once
// Layout rectangle of a UI element, relative to its parent's rectangle: anchors (fractions of the
// parent), pivot (fraction of itself), anchored position (pivot from the anchor point) and size
// delta (size beyond the anchors' span). Canvas units: origin bottom-left of the canvas, y up.
// The object's local scale (x, y) scales the element about its pivot.
#include <glm/glm.hpp>

#include "engine/scene/Component.h"

namespace eng {

class Canvas;

struct UIRect {
    glm::vec2 min{0};
    glm::vec2 max{0};
    float width() const { return max.x - min.x; }
    float height() const { return max.y - min.y; }
    glm::vec2 size() const { return max - min; }
    glm::vec2 center() const { return (min + max) * 0.5f; }
    bool contains(glm::vec2 p) const { return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y; }
};

class RectTransform : public Component {
public:
    glm::vec2 anchorMin{0.5f};
    glm::vec2 anchorMax{0.5f};
    glm::vec2 pivot{0.5f};
    glm::vec2 anchoredPosition{0.0f};
    glm::vec2 sizeDelta{100.0f, 100.0f};

    // Width and height in its own units (before scale).
    glm::vec2 size() const;
    // Own rectangle relative to the pivot, before scale (min = -pivot * size).
    UIRect rect() const;
    // Rectangle on the canvas, scale applied.
    UIRect worldRect() const;
    glm::vec2 worldScale() const;
    // The pivot on the canvas; setting it moves anchoredPosition.
    glm::vec2 pivotPosition() const;
    void setPivotPosition(glm::vec2 canvasPoint);
    // Keeps the anchors and sets the size (sizeDelta follows).
    void setSize(glm::vec2 size);
    void setAnchors(glm::vec2 min, glm::vec2 max) { anchorMin = min; anchorMax = max; }
    // The canvas this element is laid out on (nearest canvas up the hierarchy), or null.
    Canvas* canvas() const;

    struct Layout {
        UIRect world;
        glm::vec2 localSize{0};
        glm::vec2 scale{1};
        // Where the own rectangle's bottom-left corner lands on the canvas; under a mirroring scale
        // that is not world.min, and children are laid out from here.
        glm::vec2 origin{0};
    };
    // Layout of an object: its RectTransform's, a root canvas's, or the parent's it passes on.
    static Layout layoutOf(const GameObject& object);

private:
    Layout layout() const;
};

}  // namespace eng
