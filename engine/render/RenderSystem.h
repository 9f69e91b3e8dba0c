#pragma once
// Draws the world through the main camera: every enabled sprite, world text, line and particle
// system on an active object, by sorting order, then depth (larger z farther, drawn first), then
// creation order. The lists are kept between frames, so a steady frame allocates nothing.
#include <glm/glm.hpp>
#include <cstdint>
#include <vector>

namespace eng {

class Renderer;
class Renderable;
class Camera;
struct PixelRect;

class RenderSystem {
public:
    // Nothing is drawn without a camera or on the null back end.
    static void drawWorld(Renderer& renderer);
    // Covers the output outside the camera's viewport (nothing when the viewport is the output).
    static void drawBands(Renderer& renderer, const PixelRect& viewport, glm::vec2 outputSize, glm::vec4 color);
    // The main camera's background, or black without one: what a frame is cleared to.
    static glm::vec4 clearColor();
    // What drawWorld draws, in order (tests, picking).
    static const std::vector<Renderable*>& collect();

    // One thing to draw with its sort keys (kept per context between frames).
    struct Entry {
        Renderable* renderable;
        int order;
        float z;
        uint64_t creation;
    };

private:
    static std::vector<Entry>& entries();
};

}  // namespace eng
