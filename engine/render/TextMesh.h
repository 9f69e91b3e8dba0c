#pragma once
// Text standing in the world: sized in world units per line, turning with its object and the camera.
#include <glm/glm.hpp>
#include <string>

#include "engine/render/Renderable.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextAnchor.h"

namespace eng {

class TextMesh : public Renderable {
public:
    std::string text;
    float characterSize = 1;   // world units per line height
    glm::vec4 color{1, 1, 1, 1};
    TextAnchor anchor = TextAnchor::MiddleCenter;
    TextAlign alignment = TextAlign::Center;
    float wrapWidth = 0;       // world units; 0: no wrapping
    bool richText = true;

    void setText(std::string t) { text = std::move(t); }
    // Where the text goes on screen for `view`; what draw() hands to the renderer.
    struct Placement {
        glm::vec2 origin;
        TextStyle style;
        float angleDegrees;
    };
    Placement placement(Renderer& renderer, const CameraView& view) const;
    void draw(Renderer& renderer, const CameraView& view) override;
};

}  // namespace eng
