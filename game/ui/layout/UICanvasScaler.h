#pragma once
// Chooses whether the root canvas scales with the screen's width or its height: a screen at
// least as elongated as 16:9 scales with its short side, a squarer one with its long side.
// The desktop window may be resized, so the choice is made again when the window's shape changes.
#include <glm/glm.hpp>

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

namespace eng {
class CanvasScaler;
class RectTransform;
}  // namespace eng

namespace game {

class UICanvasScaler : public eng::Component {
public:
    eng::Handle<eng::CanvasScaler> canvasScaler;
    eng::Handle<eng::RectTransform> canvasRectTransform;
    float ScreenMiddleRate = 1.778f;

    void Start() override;
    void Update() override;
    void SetCanvasScaler();
    float CanvasWidth() const;
    float CanvasHeight() const;

    // 0 (width), 1 (height), or -1 to leave the setting as it is (a square screen).
    static float matchFor(glm::ivec2 screen, float screenMiddleRate);

private:
    glm::ivec2 appliedFor_{0};
};

}  // namespace game
