#pragma once
// Scales a canvas with the window: the scale is interpolated in log space between the width
// ratio (match 0) and the height ratio (match 1) of the window to the reference resolution.
#include <glm/glm.hpp>

#include "engine/scene/Component.h"

namespace eng {

class CanvasScaler : public Component {
public:
    glm::vec2 referenceResolution{1920.0f, 1080.0f};
    float matchWidthOrHeight = 0.0f;

    float scaleFor(glm::vec2 screen) const { return scaleFor(referenceResolution, matchWidthOrHeight, screen); }
    static float scaleFor(glm::vec2 reference, float match, glm::vec2 screen);
};

}  // namespace eng
