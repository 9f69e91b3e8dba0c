#pragma once
// A polyline through world points, drawn at a width in world units.
#include <glm/glm.hpp>
#include <vector>

#include "engine/render/Renderable.h"

namespace eng {

class LineRenderer : public Renderable {
public:
    std::vector<glm::vec3> points;  // world space
    float width = 0.1f;
    glm::vec4 color{1, 1, 1, 1};
    bool loop = false;               // joins the last point back to the first

    void setPositions(std::vector<glm::vec3> p) { points = std::move(p); }
    void draw(Renderer& renderer, const CameraView& view) override;
};

}  // namespace eng
