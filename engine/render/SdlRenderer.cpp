#include "engine/render/SdlRenderer.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>

#include "engine/io/Log.h"
#include "engine/io/Resources.h"

namespace eng {

namespace {

constexpr glm::ivec2 kPlaceholderSize{128, 128};

SDL_Color toSdl(glm::vec4 c) {
    auto b = [](float v) { return Uint8(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
    return SDL_Color{b(c.r), b(c.g), b(c.b), b(c.a)};
}

}  // namespace

std::unique_ptr<SdlRenderer> SdlRenderer::createForWindow(SDL_Window* window, bool vsync) {
    Uint32 flags = SDL_RENDERER_ACCELERATED | (vsync ? SDL_RENDERER_PRESENTVSYNC : 0);
    SDL_Renderer* r = SDL_CreateRenderer(window, -1, flags);
    if (!r) {
        log::warning(std::string("renderer: no hardware renderer (") + SDL_GetError() + "), using software");
        r = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    }
    if (!r) {
        log::error(std::string("renderer: cannot create a renderer: ") + SDL_GetError());
        return nullptr;
    }
    return std::unique_ptr<SdlRenderer>(new SdlRenderer(r, nullptr));
}

std::unique_ptr<SdlRenderer> SdlRenderer::createOffscreen(int width, int height) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, std::max(width, 1), std::max(height, 1), 32, SDL_PIXELFORMAT_ARGB8888);
    if (!surface) {
        log::error(std::string("renderer: cannot create an off-screen surface: ") + SDL_GetError());
        return nullptr;
    }
    SDL_Renderer* r = SDL_CreateSoftwareRenderer(surface);
    if (!r) {
        log::error(std::string("renderer: cannot create a software renderer: ") + SDL_GetError());
        SDL_FreeSurface(surface);
        return nullptr;
    }
    return std::unique_ptr<SdlRenderer>(new SdlRenderer(r, surface));
}

SdlRenderer::SdlRenderer(SDL_Renderer* renderer, SDL_Surface* target) : renderer_(renderer), target_(target), layouts_(256) {
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    // The placeholder: plain magenta, so a missing picture cannot be overlooked.
    SDL_Texture* magenta = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, 4, 4);
    if (magenta) {
        Uint32 pixels[16];
        std::fill(std::begin(pixels), std::end(pixels), 0xffff00ffu);
        SDL_UpdateTexture(magenta, nullptr, pixels, 4 * sizeof(Uint32));
    }
    textures_.push_back(Texture{magenta, kPlaceholderSize});
    layouts_.onEvict = [](TextLayout& layout) {
        for (TextPiece& p : layout.pieces)
            if (p.texture) SDL_DestroyTexture(static_cast<SDL_Texture*>(p.texture));
    };
}

SdlRenderer::~SdlRenderer() {
    layouts_.clear();
    for (Texture& t : textures_)
        if (t.texture) SDL_DestroyTexture(t.texture);
    SDL_DestroyRenderer(renderer_);
    if (target_) SDL_FreeSurface(target_);
}

glm::ivec2 SdlRenderer::outputSize() const {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    return {w, h};
}

TextureRef SdlRenderer::texture(std::string_view resourcePath) {
    if (auto it = byPath_.find(resourcePath); it != byPath_.end()) return TextureRef{it->second};
    uint32_t id = kPlaceholderId;
    if (!imageReady_) {
        IMG_Init(IMG_INIT_PNG);
        imageReady_ = true;
    }
    if (auto file = Resources::find(resourcePath, {".png"})) {
        SDL_Texture* t = IMG_LoadTexture(renderer_, file->string().c_str());
        if (t) {
            int w = 0, h = 0;
            SDL_QueryTexture(t, nullptr, nullptr, &w, &h);
            SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
            SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
            textures_.push_back(Texture{t, {w, h}});
            id = uint32_t(textures_.size());
        } else {
            log::error("texture \"" + std::string(resourcePath) + "\" cannot be loaded: " + IMG_GetError());
        }
    } else {
        log::error("missing texture \"" + std::string(resourcePath) + "\"");
    }
    byPath_.emplace(std::string(resourcePath), id);
    return TextureRef{id};
}

glm::ivec2 SdlRenderer::textureSize(TextureRef tex) const {
    if (tex.id == 0 || tex.id > textures_.size()) return glm::ivec2(0);
    return textures_[tex.id - 1].size;
}

void SdlRenderer::beginFrame(glm::vec4 clearColor) {
    const SDL_Color c = toSdl(clearColor);
    SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
    SDL_RenderClear(renderer_);
}

void SdlRenderer::geometry(SDL_Texture* tex, const QuadVertex (&corners)[4], glm::vec4 color) {
    const SDL_Color c = toSdl(color);
    if (c.a == 0) return;
    SDL_Vertex v[4];
    for (int i = 0; i < 4; ++i) {
        v[i].position = SDL_FPoint{corners[i].position.x, corners[i].position.y};
        v[i].color = c;
        // SDL rejects coordinates outside 0..1; callers tile, this only guards rounding.
        v[i].tex_coord = SDL_FPoint{std::clamp(corners[i].uv.x, 0.0f, 1.0f), std::clamp(corners[i].uv.y, 0.0f, 1.0f)};
    }
    static const int kIndices[6] = {0, 1, 2, 0, 2, 3};
    SDL_RenderGeometry(renderer_, tex, v, 4, kIndices, 6);
}

void SdlRenderer::drawQuad(TextureRef tex, const QuadVertex (&corners)[4], glm::vec4 color) {
    SDL_Texture* t = nullptr;
    if (tex) {
        if (tex.id > textures_.size()) return;
        t = textures_[tex.id - 1].texture;
    }
    geometry(t, corners, color);
}

void SdlRenderer::fillQuad(const glm::vec2 (&corners)[4], glm::vec4 color) {
    const QuadVertex q[4] = {{corners[0], {0, 0}}, {corners[1], {1, 0}}, {corners[2], {1, 1}}, {corners[3], {0, 1}}};
    geometry(nullptr, q, color);
}

void SdlRenderer::drawLine(glm::vec2 a, glm::vec2 b, float width, glm::vec4 color) {
    const glm::vec2 d = b - a;
    const float len = glm::length(d);
    if (len <= 0) return;
    const glm::vec2 n = glm::vec2(-d.y, d.x) / len * (std::max(width, 1.0f) * 0.5f);
    const glm::vec2 q[4] = {a + n, b + n, b - n, a - n};
    fillQuad(q, color);
}

void SdlRenderer::drawText(std::string_view utf8, glm::vec2 origin, const TextStyle& style, float angleDegrees) {
    if (utf8.empty() || style.color.a <= 0) return;
    TextLayout& layout = layouts_.get(utf8, style, fonts_);
    const float rad = glm::radians(angleDegrees);
    const float c = std::cos(rad), s = std::sin(rad);
    auto place = [&](glm::vec2 local) { return origin + glm::vec2(local.x * c - local.y * s, local.x * s + local.y * c); };

    for (TextPiece& piece : layout.pieces) {
        if (piece.end == piece.begin) continue;
        if (!piece.texture) {
            TTF_Font* font = fonts_.font(piece.pixelSize);
            if (!font) return;
            scratch_.assign(layout.pieceText(piece));
            // Rendered white; the vertex colour tints it, so a fading text reuses its texture.
            SDL_Surface* surface = TTF_RenderUTF8_Blended(font, scratch_.c_str(), SDL_Color{255, 255, 255, 255});
            if (!surface) continue;
            SDL_Texture* t = SDL_CreateTextureFromSurface(renderer_, surface);
            piece.textureSize = {surface->w, surface->h};
            SDL_FreeSurface(surface);
            if (!t) continue;
            SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
            SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
            piece.texture = t;
        }
        const TextLine& line = layout.lines[piece.line];
        const glm::vec2 topLeft(layout.lineOffset(line, style.align) + piece.x, line.top + line.ascent - piece.ascent);
        const glm::vec2 size(piece.textureSize);
        const QuadVertex q[4] = {{place(topLeft), {0, 0}},
                                 {place(topLeft + glm::vec2(size.x, 0)), {1, 0}},
                                 {place(topLeft + size), {1, 1}},
                                 {place(topLeft + glm::vec2(0, size.y)), {0, 1}}};
        const glm::vec4 color = piece.hasColor ? glm::vec4(glm::vec3(piece.color), piece.color.a * style.color.a) : style.color;
        geometry(static_cast<SDL_Texture*>(piece.texture), q, color);
    }
}

glm::vec2 SdlRenderer::measureText(std::string_view utf8, const TextStyle& style) {
    return layouts_.get(utf8, style, fonts_).size;
}

void SdlRenderer::endFrame() { SDL_RenderPresent(renderer_); }

bool SdlRenderer::capturePng(const std::string& path) {
    const glm::ivec2 size = outputSize();
    SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormat(0, size.x, size.y, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!shot) return false;
    bool ok = SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, shot->pixels, shot->pitch) == 0;
    if (ok) ok = IMG_SavePNG(shot, path.c_str()) == 0;
    if (!ok) log::error("renderer: cannot write the picture \"" + path + "\": " + SDL_GetError());
    SDL_FreeSurface(shot);
    return ok;
}

}  // namespace eng
