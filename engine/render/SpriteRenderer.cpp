#include "engine/render/SpriteRenderer.h"

#include "engine/host/EngineContext.h"

#include <algorithm>
#include <cmath>

#include "engine/reflect/Reflect.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"

TRICKDOOR_ENUM_NAMES(eng::SpriteDrawMode, {"Simple", 0}, {"Sliced", 1}, {"Tiled", 2});

namespace eng {

TRICKDOOR_REFLECT(SpriteRenderer) {
    t.base<Renderable>();
    t.field("sprite", &SpriteRenderer::sprite);
    t.field("color", &SpriteRenderer::setColor);
    t.field("flipX", &SpriteRenderer::flipX);
    t.field("flipY", &SpriteRenderer::flipY);
    t.field("size", &SpriteRenderer::size);
    t.field("drawMode", &SpriteRenderer::drawMode);
    t.field("pivot", &SpriteRenderer::pivot);
    t.field("border", &SpriteRenderer::border);
}

TextureRef SpriteRenderer::resolve(Renderer& renderer) {
    if (resolvedGeneration_ != engine().rendererGeneration() || resolvedPath_ != sprite) {
        resolvedPath_ = sprite;
        resolvedGeneration_ = engine().rendererGeneration();
        texture_ = sprite.empty() ? TextureRef{} : renderer.texture(sprite);
    }
    return texture_;
}

glm::ivec2 SpriteRenderer::texturePixels() {
    Renderer& r = engine().renderer();
    const TextureRef t = resolve(r);
    return t ? r.textureSize(t) : glm::ivec2(0);
}

glm::vec2 SpriteRenderer::worldSize() {
    if (size.x > 0 && size.y > 0) return size;
    return glm::vec2(texturePixels()) / kPixelsPerUnit;
}

namespace {

// Cuts [from, to] into tiles of `tile` starting at `from`; the last one is clipped.
template <class Fn>
void forEachTile(float from, float to, float tile, Fn fn) {
    if (tile <= 0 || to <= from) return;
    const int count = std::min(int(std::ceil((to - from) / tile - 1e-4f)), 4096);  // a runaway size must not hang
    for (int i = 0; i < count; ++i) {
        const float a = from + float(i) * tile;
        const float b = std::min(a + tile, to);
        fn(a, b, (b - a) / tile);
    }
}

// Edges of the three bands of a nine-slice along one axis, shrinking the borders when they do not fit.
void sliceBands(float lo, float hi, float borderLo, float borderHi, float (&edges)[4]) {
    const float length = hi - lo;
    const float total = borderLo + borderHi;
    const float k = total > length && total > 0 ? length / total : 1.0f;
    edges[0] = lo;
    edges[1] = lo + borderLo * k;
    edges[2] = hi - borderHi * k;
    edges[3] = hi;
}

}  // namespace

void SpriteRenderer::buildQuads(const CameraView& view, glm::ivec2 px, std::vector<SpriteQuad>& out, const PixelRect* within) const {
    if (px.x <= 0 || px.y <= 0) return;
    const glm::vec2 natural = glm::vec2(px) / kPixelsPerUnit;
    const glm::vec2 extent = size.x > 0 && size.y > 0 ? size : natural;
    const float left = -pivot.x * extent.x, right = left + extent.x;
    const float bottom = -pivot.y * extent.y, top = bottom + extent.y;
    const glm::mat4 world = transform().localToWorld();

    // Flips mirror the picture about its pivot (tiles and slices with it).
    auto toScreen = [&](glm::vec2 p) {
        if (flipX) p.x = -p.x;
        if (flipY) p.y = -p.y;
        return view.toScreen2(glm::vec3(world * glm::vec4(p, 0.0f, 1.0f)));
    };
    // A rectangle of the picture at local (x0..x1, y0..y1) showing texture (u0..u1, v0..v1), v down.
    auto emit = [&](float x0, float x1, float y0, float y1, float u0, float u1, float v0, float v1) {
        const glm::vec2 local[4] = {{x0, y1}, {x1, y1}, {x1, y0}, {x0, y0}};
        const glm::vec2 uv[4] = {{u0, v0}, {u1, v0}, {u1, v1}, {u0, v1}};
        SpriteQuad q;
        for (int i = 0; i < 4; ++i) {
            q.corners[i].position = toScreen(local[i]);
            q.corners[i].uv = glm::clamp(uv[i], glm::vec2(0.0f), glm::vec2(1.0f));
        }
        out.push_back(q);
    };

    switch (drawMode) {
    case SpriteDrawMode::Simple:
        emit(left, right, bottom, top, 0, 1, 0, 1);
        break;
    case SpriteDrawMode::Tiled: {
        // SDL cannot repeat a texture: one quad per tile, the last ones clipped at the edges.
        // A backdrop tiled far past the view has most of its tiles off the output: the local
        // box round the output's corners (the mapping is affine) keeps the rest.
        glm::vec2 keepLo(-INFINITY), keepHi(INFINITY);
        if (within) {
            const glm::vec2 o = toScreen({0, 0}), ex = toScreen({1, 0}) - o, ey = toScreen({0, 1}) - o;
            const float det = ex.x * ey.y - ex.y * ey.x;
            if (std::abs(det) > 1e-6f) {
                const glm::vec2 lo = within->min - glm::vec2(2), hi = within->max() + glm::vec2(2);  // rounding of edges
                const glm::vec2 corners[4] = {lo, {hi.x, lo.y}, hi, {lo.x, hi.y}};
                keepLo = glm::vec2(INFINITY), keepHi = glm::vec2(-INFINITY);
                for (glm::vec2 c : corners) {
                    const glm::vec2 d = c - o;
                    const glm::vec2 local((d.x * ey.y - d.y * ey.x) / det, (ex.x * d.y - ex.y * d.x) / det);
                    keepLo = glm::min(keepLo, local), keepHi = glm::max(keepHi, local);
                }
            }
        }
        forEachTile(left, right, natural.x, [&](float x0, float x1, float fx) {
            if (x1 < keepLo.x || x0 > keepHi.x) return;
            forEachTile(bottom, top, natural.y, [&](float y0, float y1, float fy) {
                if (y1 < keepLo.y || y0 > keepHi.y) return;
                // Tiles start at the bottom edge, so a clipped tile keeps the picture's bottom.
                emit(x0, x1, y0, y1, 0, fx, 1.0f - fy, 1);
            });
        });
        break;
    }
    case SpriteDrawMode::Sliced: {
        float xs[4], ys[4];
        sliceBands(left, right, border.x / kPixelsPerUnit, border.z / kPixelsPerUnit, xs);
        sliceBands(bottom, top, border.w / kPixelsPerUnit, border.y / kPixelsPerUnit, ys);
        const float us[4] = {0, border.x / float(px.x), 1 - border.z / float(px.x), 1};
        const float vs[4] = {1, 1 - border.w / float(px.y), border.y / float(px.y), 0};  // bottom to top
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j)
                if (xs[i + 1] > xs[i] && ys[j + 1] > ys[j]) emit(xs[i], xs[i + 1], ys[j], ys[j + 1], us[i], us[i + 1], vs[j + 1], vs[j]);
        break;
    }
    }
}

void SpriteRenderer::draw(Renderer& renderer, const CameraView& view) {
    const TextureRef tex = resolve(renderer);
    if (!tex || color_.a <= 0) return;
    std::vector<SpriteQuad>& quads = engine().renderSystem.spriteQuads();
    quads.clear();
    const PixelRect output{glm::vec2(0), glm::vec2(renderer.outputSize())};
    buildQuads(view, renderer.textureSize(tex), quads, &output);
    for (const SpriteQuad& q : quads) renderer.drawQuad(tex, q.corners, color_);
}

}  // namespace eng
