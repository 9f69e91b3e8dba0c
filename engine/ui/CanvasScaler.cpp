/*
 * Computes a canvas scale from the window size and a reference resolution, blending the two axis
 * ratios by their logarithms.
 */
#include "engine/ui/CanvasScaler.h"

#include <algorithm>
#include <cmath>

#include "engine/reflect/Reflect.h"

namespace eng {

TRICKDOOR_REFLECT(CanvasScaler) {
    t.field("referenceResolution", &CanvasScaler::referenceResolution);
    t.field("matchWidthOrHeight", &CanvasScaler::matchWidthOrHeight);
}

float CanvasScaler::scaleFor(glm::vec2 reference, float match, glm::vec2 screen) {
    // The logarithms below need positive ratios.
    if (reference.x <= 0 || reference.y <= 0 || screen.x <= 0 || screen.y <= 0) return 1.0f;
    const float m = std::clamp(match, 0.0f, 1.0f);
    const float logWidth = std::log2(screen.x / reference.x);
    const float logHeight = std::log2(screen.y / reference.y);
    // Ratios 2 and 1 with match 0.5 give 2^0.5, about 1.41.
    return std::exp2(logWidth + (logHeight - logWidth) * m);
}

}  // namespace eng
