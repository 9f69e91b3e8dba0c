#pragma once
// A picture in the world: a textured quad through the object's world matrix (any rotation,
// mirrored by a half turn about y) and the camera. 128 picture pixels make one world unit.
#include <glm/glm.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/Renderable.h"
#include "engine/render/Renderer.h"

namespace eng {

struct PixelRect;

enum class SpriteDrawMode { Simple, Sliced, Tiled };

struct SpriteQuad {
    QuadVertex corners[4];  // top-left, top-right, bottom-right, bottom-left of the picture
};

class SpriteRenderer : public Renderable {
public:
    static constexpr float kPixelsPerUnit = 128;

    std::string sprite;       // resource path, "Sprites/World/key"; empty draws nothing
    bool flipX = false;
    bool flipY = false;
    glm::vec2 size{0};        // world units; zero takes the picture's own size
    SpriteDrawMode drawMode = SpriteDrawMode::Simple;
    glm::vec2 pivot{0.5f, 0.5f};  // in the picture, (0,0) bottom left
    glm::vec4 border{0};      // Sliced: left, top, right, bottom, in picture pixels

    void setSprite(std::string_view path) {
        if (sprite != path) sprite.assign(path);
    }
    // Colour with alpha; tweens drive these.
    glm::vec4 color() const { return color_; }
    void setColor(glm::vec4 c) { color_ = c; }
    float alpha() const { return color_.a; }
    void setAlpha(float a) { color_.a = a; }

    // Size in world units that the sprite draws at (before the transform's scale).
    glm::vec2 worldSize();
    glm::ivec2 texturePixels();

    // The quads for a picture of `texturePixels`, through the object's world matrix and `view`.
    // Appends to `out`; every texture coordinate is within 0..1. With `within`, the tiles of a
    // tiled picture that lie wholly outside that rectangle of output pixels are left out.
    void buildQuads(const CameraView& view, glm::ivec2 texturePixels, std::vector<SpriteQuad>& out,
                    const PixelRect* within = nullptr) const;

    void draw(Renderer& renderer, const CameraView& view) override;

private:
    TextureRef resolve(Renderer& renderer);

    glm::vec4 color_{1, 1, 1, 1};
    TextureRef texture_;
    std::string resolvedPath_;
    uint32_t resolvedGeneration_ = ~0u;
};

}  // namespace eng
