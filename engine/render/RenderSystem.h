#pragma once
// Draws the world through the main camera: every enabled sprite, world text, line and particle
// system on an active object, by sorting order, then depth (larger z farther, drawn first), then
// creation order. The lists are kept between frames, so a steady frame allocates nothing.
#include <glm/glm.hpp>
#include <cstdint>
#include <vector>

namespace eng {

class EngineContext;
class Renderer;
class Renderable;
class Camera;
struct PixelRect;
struct SpriteQuad;

class RenderSystem {
public:
    // Only keeps the context; its world is read when something is drawn.
    explicit RenderSystem(EngineContext& ctx);
    ~RenderSystem();
    RenderSystem(const RenderSystem&) = delete;
    RenderSystem& operator=(const RenderSystem&) = delete;

    // Nothing is drawn without a camera or on the null back end.
    void drawWorld(Renderer& renderer);
    // Covers the output outside the camera's viewport (nothing when the viewport is the output).
    static void drawBands(Renderer& renderer, const PixelRect& viewport, glm::vec2 outputSize, glm::vec4 color);
    // The main camera's background, or black without one: what a frame is cleared to.
    glm::vec4 clearColor() const;
    // What drawWorld draws, in order (tests, picking).
    const std::vector<Renderable*>& collect();

    // Where a sprite builds its quads while it draws; kept, so drawing allocates nothing once warm.
    std::vector<SpriteQuad>& spriteQuads() { return spriteQuads_; }

    // One thing to draw with its sort keys.
    struct Entry {
        Renderable* renderable;
        int order;
        float z;
        uint64_t creation;
    };

private:
    EngineContext& ctx_;
    std::vector<Entry> entries_;
    std::vector<Renderable*> sorted_;
    std::vector<SpriteQuad> spriteQuads_;
};

}  // namespace eng
