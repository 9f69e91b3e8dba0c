#include "engine/render/SdlRenderer.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>

#if defined(__linux__)
#include <sys/mman.h>
#include <unistd.h>
#endif

#include "engine/io/Log.h"
#include "engine/io/Resources.h"
#include "engine/render/PictureConvert.h"
#include "engine/render/PixelRows.h"

namespace eng {

namespace {

constexpr glm::ivec2 kPlaceholderSize{128, 128};

SDL_Color toSdl(glm::vec4 c) {
    auto b = [](float v) { return Uint8(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
    return SDL_Color{b(c.r), b(c.g), b(c.b), b(c.a)};
}

// True when no pixel of the picture lets anything behind it show through.
bool isOpaque(SDL_Surface* argb) {
    if (SDL_HasColorKey(argb)) return false;
    return argbOpaque(argb->pixels, argb->pitch, argb->w, argb->h);
}

}  // namespace

std::unique_ptr<SdlRenderer> SdlRenderer::createForWindow(Log& log, SDL_Window* window, bool software, bool vsync) {
    SDL_Renderer* r = nullptr;
    if (!software) {
        const Uint32 flags = SDL_RENDERER_ACCELERATED | (vsync ? SDL_RENDERER_PRESENTVSYNC : 0);
        r = SDL_CreateRenderer(window, -1, flags);
        if (!r) log.warning(std::string("renderer: no hardware renderer (") + SDL_GetError() + "), using software");
    }
    if (!r) r = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    if (!r) {
        log.error(std::string("renderer: cannot create a renderer: ") + SDL_GetError());
        return nullptr;
    }
    return std::unique_ptr<SdlRenderer>(new SdlRenderer(r, nullptr));
}

std::unique_ptr<SdlRenderer> SdlRenderer::createOffscreen(int width, int height) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, std::max(width, 1), std::max(height, 1), 32, SDL_PIXELFORMAT_ARGB8888);
    if (!surface) {
        logToStderr(LogLevel::Error, std::string("renderer: cannot create an off-screen surface: ") + SDL_GetError());
        return nullptr;
    }
    SDL_Renderer* r = SDL_CreateSoftwareRenderer(surface);
    if (!r) {
        logToStderr(LogLevel::Error, std::string("renderer: cannot create a software renderer: ") + SDL_GetError());
        SDL_FreeSurface(surface);
        return nullptr;
    }
    return std::unique_ptr<SdlRenderer>(new SdlRenderer(r, surface));
}

SdlRenderer::SdlRenderer(SDL_Renderer* renderer, SDL_Surface* target) : renderer_(renderer), target_(target), layouts_(256) {
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    SDL_RendererInfo info{};
    software_ = SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    // The placeholder: plain magenta, so a missing picture cannot be overlooked.
    SDL_Texture* magenta = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, 4, 4);
    if (magenta) {
        Uint32 pixels[16];
        std::fill(std::begin(pixels), std::end(pixels), 0xffff00ffu);
        SDL_UpdateTexture(magenta, nullptr, pixels, 4 * sizeof(Uint32));
    }
    textures_.push_back(Texture{magenta, kPlaceholderSize, false, false, {}});
    if (software_ && !target_) warmWindowPixels();
    if (!target_) fonts_.openAhead();
    // Kept quads may still show an evicted piece: it goes once they are drawn.
    layouts_.onEvict = [this](TextLayout& layout) {
        for (TextPiece& p : layout.pieces)
            if (p.texture) retired_.push_back(static_cast<SDL_Texture*>(p.texture));
    };
}

SdlRenderer::~SdlRenderer() {
    settleWindowPixels();
    layouts_.clear();
    for (SDL_Texture* t : retired_) SDL_DestroyTexture(t);
    for (Texture& t : textures_) {
        for (Prepared& p : t.prepared)
            if (p.texture) SDL_DestroyTexture(p.texture);
        if (t.texture) SDL_DestroyTexture(t.texture);
    }
    SDL_DestroyRenderer(renderer_);
    if (target_) SDL_FreeSurface(target_);
}

// The first frame's drawing would otherwise wait for every page of the window's pixels as it
// first touches them (3.5 MB at 1280 x 720); a thread asks the system for them all at once while
// the first frame is still being made.
void SdlRenderer::warmWindowPixels() {
#if defined(__linux__)
    SDL_Window* window = SDL_RenderGetWindow(renderer_);
    SDL_Surface* surface = window ? SDL_GetWindowSurface(window) : nullptr;
    if (!surface || !surface->pixels || surface->h <= 0) return;
    const long page = sysconf(_SC_PAGESIZE);
    if (page <= 0) return;
    const auto from = reinterpret_cast<uintptr_t>(surface->pixels);
    const uintptr_t to = from + size_t(surface->pitch) * size_t(surface->h);
    warming_ = std::thread([from, to, page] {
        const uintptr_t start = from & ~uintptr_t(page - 1);
        // Linux 5.14 and later fill in the pages without touching them; older ones need a touch,
        // which writes back what is there (nothing else writes the pixels before the join).
        constexpr int kPopulateWrite = 23;  // MADV_POPULATE_WRITE
        if (madvise(reinterpret_cast<void*>(start), to - start, kPopulateWrite) == 0) return;
        for (uintptr_t p = from; p < to; p = (p & ~uintptr_t(page - 1)) + uintptr_t(page)) {
            volatile auto* byte = reinterpret_cast<volatile uint8_t*>(p);
            *byte = *byte;
        }
    });
#endif
}

glm::ivec2 SdlRenderer::outputSize() const {
    settleWindowPixels();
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
    if (auto file = resources_ ? resources_->find(resourcePath, {".png"}) : std::nullopt) {
        // In the target's own pixel format, so the software back end blits without converting.
        SDL_Surface* loaded = IMG_Load(file->string().c_str());
        bool opaque = false;
        SDL_Texture* t = nullptr;
        if (loaded && software_) t = decodedTexture(loaded, opaque);
        if (loaded && !t) {
            SDL_Surface* image = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
            if (image) {
                opaque = isOpaque(image);
                t = software_ ? readableTexture(image) : SDL_CreateTextureFromSurface(renderer_, image);
                SDL_FreeSurface(image);
            }
        }
        if (loaded) SDL_FreeSurface(loaded);
        if (t) {
            int w = 0, h = 0;
            SDL_QueryTexture(t, nullptr, nullptr, &w, &h);
            SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
            SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
            textures_.push_back(Texture{t, {w, h}, opaque, software_, {}});
            id = uint32_t(textures_.size());
        } else {
            logError("texture \"" + std::string(resourcePath) + "\" cannot be loaded: " + IMG_GetError());
        }
    } else {
        logError("missing texture \"" + std::string(resourcePath) + "\"");
    }
    byPath_.emplace(std::string(resourcePath), id);
    return TextureRef{id};
}

// The decoded picture converted straight into a readable texture's own pixels: one copy of it
// instead of three (the converted surface, and a second for telling whether it is opaque). Null
// for the rare kinds of picture left to SDL's conversion.
SDL_Texture* SdlRenderer::decodedTexture(SDL_Surface* loaded, bool& opaque) {
    SDL_Texture* t = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, loaded->w, loaded->h);
    if (!t) return nullptr;
    void* pixels = nullptr;
    int pitch = 0;
    bool ok = SDL_LockTexture(t, nullptr, &pixels, &pitch) == 0;
    if (ok) {
        ok = convertToArgb(loaded, pixels, pitch);
        if (ok) opaque = argbOpaque(pixels, pitch, loaded->w, loaded->h);
        SDL_UnlockTexture(t);
    }
    if (!ok) {
        SDL_DestroyTexture(t);
        return nullptr;
    }
    return t;
}

// A software texture made for streaming keeps its pixels where SDL_LockTexture hands them out, so
// prepared copies read the picture in place instead of keeping a second copy of it.
SDL_Texture* SdlRenderer::readableTexture(SDL_Surface* image) {
    SDL_Texture* t = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, image->w, image->h);
    if (!t) return nullptr;
    if (SDL_UpdateTexture(t, nullptr, image->pixels, image->pitch) != 0) {
        SDL_DestroyTexture(t);
        return nullptr;
    }
    return t;
}

// Kept in the target's own pixel format like loaded pictures, so the software back end blits a
// frame without converting it again each time it is drawn. A video frame covers everything behind it.
TextureRef SdlRenderer::createStreamingTexture(glm::ivec2 size) {
    if (size.x <= 0 || size.y <= 0 || size.x > 8192 || size.y > 8192) return {};
    SDL_Texture* t = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, size.x, size.y);
    if (!t) {
        logError(std::string("renderer: cannot make a streaming texture: ") + SDL_GetError());
        return {};
    }
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
    Texture made{t, size, true, false, {}};
    made.streaming = true;
    textures_.push_back(std::move(made));
    return TextureRef{uint32_t(textures_.size())};
}

bool SdlRenderer::updateTexture(TextureRef tex, const uint8_t* rgba, int pitch) {
    if (!rgba || tex.id == 0 || tex.id > textures_.size()) return false;
    flush();  // quads kept before the update show the pixels it replaces
    Texture& t = textures_[tex.id - 1];
    if (!t.streaming || !t.texture || pitch < t.size.x * 4) return false;
    void* pixels = nullptr;
    int outPitch = 0;
    if (SDL_LockTexture(t.texture, nullptr, &pixels, &outPitch) != 0) return false;
    const bool ok = SDL_ConvertPixels(t.size.x, t.size.y, SDL_PIXELFORMAT_RGBA32, rgba, pitch,
                                      SDL_PIXELFORMAT_ARGB8888, pixels, outPitch) == 0;
    SDL_UnlockTexture(t.texture);
    return ok;
}

void SdlRenderer::releaseTexture(TextureRef tex) {
    if (tex.id == 0 || tex.id > textures_.size()) return;
    flush();
    Texture& t = textures_[tex.id - 1];
    if (!t.streaming || !t.texture) return;
    SDL_DestroyTexture(t.texture);
    t.texture = nullptr;
    t.size = glm::ivec2(0);
}

glm::ivec2 SdlRenderer::textureSize(TextureRef tex) const {
    if (tex.id == 0 || tex.id > textures_.size()) return glm::ivec2(0);
    return textures_[tex.id - 1].size;
}

void SdlRenderer::beginFrame(glm::vec4 clearColor) {
    flush();  // a frame that was never finished
    const SDL_Color c = toSdl(clearColor);
    clearColor_ = Rgba8{c.r, c.g, c.b, c.a};
    clearQueued_ = true;
}

// Works out how an axis-aligned quad is drawn with the renderer's rectangle calls, which the
// software back end blits many times faster than it rasterises triangles. Triangles when the quad
// needs them: rotated, or a texture window off whole pixels. The software back end also takes
// quarter turns of pictures this way, through prepared copies.
SdlRenderer::RectKind SdlRenderer::planRectangle(SDL_Texture* tex, const Texture* picture, const QuadVertex (&q)[4],
                                                  RectPlan& p) const {
    if (trianglesOnly_) return RectKind::Triangles;
    const glm::vec2 a = q[0].position, b = q[1].position, d = q[2].position, e = q[3].position;
    // Camera and canvas maths leave rounding dust well below a pixel on straight edges.
    auto same = [](float p, float r) { return std::abs(p - r) < 1e-2f; };
    const bool upright = same(a.y, b.y) && same(d.y, e.y) && same(b.x, d.x) && same(a.x, e.x);
    const bool canPrepare = software_ && picture && picture->readable;
    // A quarter turn (a camera rolled by 90 or 270 degrees): the picture's rows run down the output.
    const bool turned = !upright && canPrepare && same(a.x, b.x) && same(d.x, e.x) && same(b.y, d.y) && same(a.y, e.y);
    if (!upright && !turned) return RectKind::Triangles;
    auto sameUv = [](float p, float r) { return std::abs(p - r) < 1e-4f; };
    if (!sameUv(q[0].uv.y, q[1].uv.y) || !sameUv(q[2].uv.y, q[3].uv.y) || !sameUv(q[1].uv.x, q[2].uv.x) ||
        !sameUv(q[0].uv.x, q[3].uv.x))
        return RectKind::Triangles;
    // The corners beside the first one along the output's x and y.
    const glm::vec2 alongX = upright ? b : e, alongY = upright ? e : b;
    // Both edges rounded, so neighbouring tiles meet without a seam.
    p.x0 = int(std::lround(std::min(a.x, alongX.x))), p.x1 = int(std::lround(std::max(a.x, alongX.x)));
    p.y0 = int(std::lround(std::min(a.y, alongY.y))), p.y1 = int(std::lround(std::max(a.y, alongY.y)));
    p.turned = turned;
    if (p.x1 <= p.x0 || p.y1 <= p.y0) return RectKind::Nothing;  // covers no pixel
    const glm::ivec2 out = outputSize();
    if (p.x1 <= 0 || p.y1 <= 0 || p.x0 >= out.x || p.y0 >= out.y) return RectKind::Nothing;  // off the output
    if (!tex) return RectKind::Draw;
    int texW = 0, texH = 0;
    if (SDL_QueryTexture(tex, nullptr, nullptr, &texW, &texH) != 0) return RectKind::Triangles;
    const float u0 = std::min(q[0].uv.x, q[1].uv.x) * float(texW), u1 = std::max(q[0].uv.x, q[1].uv.x) * float(texW);
    const float v0 = std::min(q[0].uv.y, q[3].uv.y) * float(texH), v1 = std::max(q[0].uv.y, q[3].uv.y) * float(texH);
    auto whole = [](float v) { return std::abs(v - std::round(v)) < 1e-3f; };
    if (!whole(u0) || !whole(u1) || !whole(v0) || !whole(v1)) return RectKind::Triangles;
    p.sx = int(std::lround(u0)), p.sy = int(std::lround(v0)), p.sw = int(std::lround(u1 - u0)), p.sh = int(std::lround(v1 - v0));
    if (p.sw <= 0 || p.sh <= 0) return RectKind::Nothing;
    // A mirrored quad: its positions or its texture window run the other way.
    p.orientation = turned ? kTurned : 0;
    if ((upright ? b.x - a.x : b.y - a.y) * (q[1].uv.x - q[0].uv.x) < 0) p.orientation |= kMirrorU;
    if ((upright ? e.y - a.y : e.x - a.x) * (q[3].uv.y - q[0].uv.y) < 0) p.orientation |= kMirrorV;
    p.plain = p.sw == p.x1 - p.x0 && p.sh == p.y1 - p.y0 && p.orientation == 0;
    return RectKind::Draw;
}

// Draws a quad the way planRectangle says; false when it needs the triangle path after all
// (stretched across the output's edge: the software back end would stretch it into a temporary
// surface first). Mirrors and tints of pictures go through prepared copies.
bool SdlRenderer::rectangle(SDL_Texture* tex, Texture* picture, const QuadVertex (&q)[4], SDL_Color c) {
    RectPlan p;
    const RectKind kind = planRectangle(tex, picture, q, p);
    if (kind != RectKind::Draw) return kind == RectKind::Nothing;
    const SDL_Rect dst{p.x0, p.y0, p.x1 - p.x0, p.y1 - p.y0};
    if (!tex) {
        if (c.a == 255)
            if (SDL_Surface* onto = directTarget()) {
                fillDirect(onto, dst, c);
                return true;
            }
        SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
        if (c.a == 255) SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
        SDL_RenderFillRect(renderer_, &dst);
        if (c.a == 255) SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
        return true;
    }
    const SDL_Rect src{p.sx, p.sy, p.sw, p.sh};
    const bool plain = p.plain && c.r == 255 && c.g == 255 && c.b == 255 && c.a == 255;
    const bool canPrepare = software_ && picture && picture->readable;
    if (canPrepare && !plain) {
        // Stretching, mirroring and tinting cost the software back end far more than copying.
        if (const Prepared* ready = prepared(*picture, src, dst.w, dst.h, p.orientation, c)) {
            blitPrepared(*ready, dst);
            return true;
        }
        if (p.turned) return false;
    }
    const glm::ivec2 out = outputSize();
    if ((src.w != dst.w || src.h != dst.h) && (p.x0 < 0 || p.y0 < 0 || p.x1 > out.x || p.y1 > out.y)) return false;
    int flip = SDL_FLIP_NONE;
    if (p.orientation & kMirrorU) flip |= SDL_FLIP_HORIZONTAL;
    if (p.orientation & kMirrorV) flip |= SDL_FLIP_VERTICAL;
    // An opaque picture at full alpha is copied, not blended: the same pixels at a fraction of the cost.
    const bool copy = picture && picture->opaque && c.a == 255;
    if (flip == SDL_FLIP_NONE && src.w == dst.w && src.h == dst.h && blitDirect(tex, src, dst.x, dst.y, !copy, c)) return true;
    SDL_SetTextureColorMod(tex, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(tex, c.a);
    SDL_SetTextureBlendMode(tex, copy ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    if (flip == SDL_FLIP_NONE) SDL_RenderCopy(renderer_, tex, &src, &dst);
    else SDL_RenderCopyEx(renderer_, tex, &src, &dst, 0.0, nullptr, SDL_RendererFlip(flip));
    // The triangle path tints through its vertices and blends; leave the texture as it expects.
    SDL_SetTextureColorMod(tex, 255, 255, 255);
    SDL_SetTextureAlphaMod(tex, 255);
    SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
    return true;
}

void SdlRenderer::blitPrepared(const Prepared& ready, const SDL_Rect& dst) {
    if (ready.solidAround) {
        // The bands round the box: above, below, left and right of it.
        const SDL_Rect bands[4] = {{dst.x, dst.y, dst.w, ready.iy},
                                   {dst.x, dst.y + ready.iy + ready.ih, dst.w, dst.h - ready.iy - ready.ih},
                                   {dst.x, dst.y + ready.iy, ready.ix, ready.ih},
                                   {dst.x + ready.ix + ready.iw, dst.y + ready.iy, dst.w - ready.ix - ready.iw, ready.ih}};
        const uint32_t s = ready.solid;
        const SDL_Color solid{Uint8(s >> 16), Uint8(s >> 8), Uint8(s), Uint8(s >> 24)};
        if (SDL_Surface* onto = directTarget()) {
            for (const SDL_Rect& band : bands) fillDirect(onto, band, solid);
            for (const SDL_Rect& f : ready.boxFills) fillDirect(onto, {dst.x + ready.ix + f.x, dst.y + ready.iy + f.y, f.w, f.h}, solid);
        } else {
            SDL_SetRenderDrawColor(renderer_, solid.r, solid.g, solid.b, solid.a);
            SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
            for (const SDL_Rect& band : bands)
                if (band.w > 0 && band.h > 0) SDL_RenderFillRect(renderer_, &band);
            for (const SDL_Rect& f : ready.boxFills) {
                const SDL_Rect at{dst.x + ready.ix + f.x, dst.y + ready.iy + f.y, f.w, f.h};
                SDL_RenderFillRect(renderer_, &at);
            }
            SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
        }
        if (!ready.texture) return;
        for (const SDL_Rect& area : ready.boxBlends) {
            const SDL_Rect at{dst.x + ready.ix + area.x, dst.y + ready.iy + area.y, area.w, area.h};
            if (!blitDirect(ready.texture, area, at.x, at.y, true, SDL_Color{255, 255, 255, 255}))
                SDL_RenderCopy(renderer_, ready.texture, &area, &at);
        }
        return;
    }
    const SDL_Rect area{0, 0, dst.w, dst.h};
    SDL_BlendMode mode = SDL_BLENDMODE_BLEND;
    SDL_GetTextureBlendMode(ready.texture, &mode);
    if (mode != SDL_BLENDMODE_BLEND && mode != SDL_BLENDMODE_NONE) mode = SDL_BLENDMODE_INVALID;
    if (mode == SDL_BLENDMODE_INVALID ||
        !blitDirect(ready.texture, area, dst.x, dst.y, mode == SDL_BLENDMODE_BLEND, SDL_Color{255, 255, 255, 255}))
        SDL_RenderCopy(renderer_, ready.texture, &area, &dst);
}

// SDL fills and copies big areas with stores that bypass the cache (slow for rows that are read
// again soon after: blended over, shown) and blends one pixel at a time. Where a check of SDL's
// own drawing on this target's format gave the same pixels, the software back end writes them
// itself. What SDL holds so far is drawn first, to keep the order.
SDL_Surface* SdlRenderer::directTarget() {
    if (!software_ || !directDrawing_) return nullptr;
    SDL_Surface* onto = target_ ? target_ : SDL_GetWindowSurface(SDL_RenderGetWindow(renderer_));
    if (!onto || onto->format->BytesPerPixel != 4 || SDL_MUSTLOCK(onto)) return nullptr;
    if (onto->format->format != directFormat_) {
        directFormat_ = onto->format->format;
        directMatches_ = pixelrows::rowsMatchSdl(directFormat_);
        if (!directMatches_) logInfo("renderer: SDL draws this target's pixels its own way; it draws them all");
    }
    if (!directMatches_) return nullptr;
    SDL_RenderFlush(renderer_);
    return onto;
}

void SdlRenderer::fillDirect(SDL_Surface* onto, const SDL_Rect& r, SDL_Color c) {
    const SDL_Rect whole{0, 0, onto->w, onto->h};
    SDL_Rect in;
    if (r.w <= 0 || r.h <= 0 || !SDL_IntersectRect(&r, &whole, &in)) return;
    // The same pixel SDL's own fill writes.
    const uint32_t pixel = SDL_MapRGBA(onto->format, c.r, c.g, c.b, c.a);
    for (int y = in.y; y < in.y + in.h; ++y)
        pixelrows::fill(reinterpret_cast<uint32_t*>(static_cast<Uint8*>(onto->pixels) + size_t(y) * size_t(onto->pitch)) + in.x, in.w,
                        pixel);
    ++directDraws_;
}

bool SdlRenderer::blitDirect(SDL_Texture* tex, const SDL_Rect& src, int x, int y, bool blended, SDL_Color tint) {
    const pixelrows::Tint t{tint.r, tint.g, tint.b, tint.a};
    if (!blended && !t.white()) return false;  // a tinted copy
    Uint32 format = 0;
    int access = 0, w = 0, h = 0;
    if (!tex || SDL_QueryTexture(tex, &format, &access, &w, &h) != 0) return false;
    if (format != SDL_PIXELFORMAT_ARGB8888 || access != SDL_TEXTUREACCESS_STREAMING) return false;
    if (src.x < 0 || src.y < 0 || src.w <= 0 || src.h <= 0 || src.x + src.w > w || src.y + src.h > h) return false;
    SDL_Surface* onto = directTarget();
    if (!onto) return false;
    // The software back end hands out the texture's own pixels, which stay where they are.
    void* pixels = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(tex, nullptr, &pixels, &pitch) != 0) return false;
    SDL_UnlockTexture(tex);
    const SDL_Rect to{x, y, src.w, src.h}, whole{0, 0, onto->w, onto->h};
    SDL_Rect in;
    if (!SDL_IntersectRect(&to, &whole, &in)) return true;  // off the output
    const int fromX = src.x + in.x - x, fromY = src.y + in.y - y;
    for (int row = 0; row < in.h; ++row) {
        const auto* from = reinterpret_cast<const uint32_t*>(static_cast<const Uint8*>(pixels) + size_t(fromY + row) * size_t(pitch)) + fromX;
        auto* into = reinterpret_cast<uint32_t*>(static_cast<Uint8*>(onto->pixels) + size_t(in.y + row) * size_t(onto->pitch)) + in.x;
        if (!blended) pixelrows::copy(from, into, in.w);
        else if (t.white()) pixelrows::blend(from, into, in.w);
        else pixelrows::blendTinted(from, into, in.w, t);
    }
    ++directDraws_;
    return true;
}

// A copy made once (tiles, sprites at rest, a rolled camera's mirrored pictures) turns every later
// draw into a plain blit. A few are kept per picture; one unused for a second may be replaced, so
// an animated size or fade draws the slow way instead of making a copy every frame.
SdlRenderer::Prepared* SdlRenderer::findPrepared(Texture& picture, const SDL_Rect& s, int w, int h, uint8_t orientation,
                                                  uint32_t tint) {
    for (Prepared& p : picture.prepared)
        if (p.sx == s.x && p.sy == s.y && p.sw == s.w && p.sh == s.h && p.w == w && p.h == h &&
            p.orientation == orientation && p.tint == tint) {
            p.lastUsed = frames_;
            return &p;
        }
    return nullptr;
}

const SdlRenderer::Prepared* SdlRenderer::prepared(Texture& picture, const SDL_Rect& s, int w, int h, uint8_t orientation,
                                                   SDL_Color c) {
    const uint32_t tint = uint32_t(c.r) << 24 | uint32_t(c.g) << 16 | uint32_t(c.b) << 8 | c.a;
    if (Prepared* found = findPrepared(picture, s, w, h, orientation, tint)) return found;
    Prepared* oldest = nullptr;
    for (Prepared& p : picture.prepared)
        if (!oldest || p.lastUsed < oldest->lastUsed) oldest = &p;
    if (w > 4096 || h > 4096) return nullptr;
    if (picture.prepared.size() >= kPreparedPerPicture && frames_ < oldest->lastUsed + kPreparedRetire) return nullptr;
    Prepared made{};
    if (!makePrepared(picture, s, w, h, orientation, c, made)) return nullptr;
    if (picture.prepared.size() < kPreparedPerPicture) {
        picture.prepared.reserve(kPreparedPerPicture);
        oldest = &picture.prepared.emplace_back();
    }
    if (oldest->texture) SDL_DestroyTexture(oldest->texture);
    made.sx = s.x, made.sy = s.y, made.sw = s.w, made.sh = s.h, made.w = w, made.h = h;
    made.orientation = orientation, made.tint = tint, made.lastUsed = frames_;
    *oldest = made;
    ++copiesMade_;
    return oldest;
}

bool SdlRenderer::makePrepared(Texture& picture, const SDL_Rect& s, int w, int h, uint8_t orientation, SDL_Color c,
                               Prepared& into) {
    const bool turned = orientation & kTurned;
    const int rw = turned ? h : w, rh = turned ? w : h;  // the window at its drawn size, not yet turned
    // The software back end's streaming textures hand out their own pixels: nothing is copied.
    void* sourcePixels = nullptr;
    int sourcePitch = 0;
    if (SDL_LockTexture(picture.texture, nullptr, &sourcePixels, &sourcePitch) != 0) return false;
    SDL_UnlockTexture(picture.texture);
    SDL_Surface* source = SDL_CreateRGBSurfaceWithFormatFrom(sourcePixels, picture.size.x, picture.size.y, 32,
                                                             sourcePitch, SDL_PIXELFORMAT_ARGB8888);
    if (!source) return false;
    // One spare column: with rows 16-byte aligned SDL copies them with stores that bypass the cache,
    // many times slower for short rows that are read again (blended over, read back) soon after.
    SDL_Texture* t = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, w + 1, h);
    void* out = nullptr;
    int outPitch = 0;
    if (!t || SDL_LockTexture(t, nullptr, &out, &outPitch) != 0) {
        if (t) SDL_DestroyTexture(t);
        SDL_FreeSurface(source);
        return false;
    }
    auto stretch = [&](void* pixels, int pitch) {
        SDL_Surface* onto = SDL_CreateRGBSurfaceWithFormatFrom(pixels, rw, rh, 32, pitch, SDL_PIXELFORMAT_ARGB8888);
        SDL_Rect window = s;
        const bool ok = onto && SDL_SoftStretchLinear(source, &window, onto, nullptr) == 0;
        if (onto) SDL_FreeSurface(onto);
        return ok;
    };
    // The window at its drawn size, upright: the picture itself when the sizes agree, otherwise
    // the filtered stretch SDL itself uses for a picture drawn at another size. An upright stretch
    // goes straight into the copy; a turned or mirrored one through a scratch picture.
    const uint32_t* upright = nullptr;
    size_t uprightPitch = 0;  // in pixels
    bool inPlace = false;
    if (s.w == rw && s.h == rh) {
        upright = reinterpret_cast<const uint32_t*>(static_cast<const Uint8*>(source->pixels) + s.y * source->pitch) + s.x;
        uprightPitch = size_t(source->pitch) / 4;
    } else if (orientation == 0 && stretch(out, outPitch)) {
        upright = static_cast<const uint32_t*>(out);
        uprightPitch = size_t(outPitch) / 4;
        inPlace = true;
    } else {
        resampleScratch_.resize(size_t(rw) * size_t(rh));
        if (orientation == 0 || !stretch(resampleScratch_.data(), rw * 4)) {
            SDL_UnlockTexture(t);
            SDL_DestroyTexture(t);
            SDL_FreeSurface(source);
            return false;
        }
        upright = resampleScratch_.data();
        uprightPitch = size_t(rw);
    }
    const bool tinted = c.r != 255 || c.g != 255 || c.b != 255 || c.a != 255;
    for (int y = 0; y < h; ++y) {
        auto* done = reinterpret_cast<uint32_t*>(static_cast<Uint8*>(out) + size_t(y) * size_t(outPitch));
        done[w] = 0;  // the spare column is never shown
        if (inPlace && !tinted) continue;
        for (int x = 0; x < w; ++x) {
            int px = turned ? y : x, py = turned ? x : y;
            if (orientation & kMirrorU) px = rw - 1 - px;
            if (orientation & kMirrorV) py = rh - 1 - py;
            uint32_t p = upright[size_t(py) * uprightPitch + size_t(px)];
            if (tinted) {
                // SDL's own colour and alpha modulation, so the copy matches a tinted draw.
                const uint32_t pa = (p >> 24) * c.a / 255, pr = (p >> 16 & 0xff) * c.r / 255;
                const uint32_t pg = (p >> 8 & 0xff) * c.g / 255, pb = (p & 0xff) * c.b / 255;
                p = pa << 24 | pr << 16 | pg << 8 | pb;
            }
            done[x] = p;
        }
    }
    SDL_FreeSurface(source);
    // A big stretch is rare (made once, then blitted): its scratch is not worth keeping.
    if (resampleScratch_.capacity() > kScratchKept) std::vector<uint32_t>().swap(resampleScratch_);
    keepBoxOnly(t, out, outPitch, w, h, into);
    // The tint is in the pixels; an opaque picture at full alpha still needs no blending.
    if (into.texture) SDL_SetTextureBlendMode(into.texture, picture.opaque && c.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    return true;
}

// A big copy that is one opaque colour except inside a box keeps only the box: filling the rest
// costs a fraction of blending it, and the copy a fraction of the memory. `pixels` is the locked
// copy `t`, which this unlocks and keeps or gives back.
void SdlRenderer::keepBoxOnly(SDL_Texture* t, void* pixels, int pitch, int w, int h, Prepared& into) {
    auto row = [&](int y) { return reinterpret_cast<const uint32_t*>(static_cast<const Uint8*>(pixels) + size_t(y) * size_t(pitch)); };
    const uint32_t solid = row(0)[0];
    const bool big = size_t(w) * size_t(h) >= kBoxOnlyFrom;
    int x0 = w, y0 = h, x1 = 0, y1 = 0;  // the box of pixels other than `solid`
    if (big && (solid >> 24) == 0xff) {
        for (int y = 0; y < h; ++y) {
            const uint32_t* r = row(y);
            int first = 0;
            while (first < w && r[first] == solid) ++first;
            if (first == w) continue;
            int last = w - 1;
            while (r[last] == solid) --last;
            x0 = std::min(x0, first), x1 = std::max(x1, last + 1);
            y0 = std::min(y0, y), y1 = y + 1;
        }
    }
    const size_t boxArea = x1 > x0 ? size_t(x1 - x0) * size_t(y1 - y0) : 0;
    if (!big || (solid >> 24) != 0xff || boxArea * 4 > size_t(w) * size_t(h)) {
        SDL_UnlockTexture(t);
        into.texture = t;
        return;
    }
    into.solidAround = true;
    into.solid = solid;
    into.texture = nullptr;
    if (boxArea > 0) {
        into.ix = x0, into.iy = y0, into.iw = x1 - x0, into.ih = y1 - y0;
        // With the spare column, as above.
        SDL_Texture* box = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, into.iw + 1, into.ih);
        void* boxPixels = nullptr;
        int boxPitch = 0;
        if (box && SDL_LockTexture(box, nullptr, &boxPixels, &boxPitch) == 0) {
            for (int y = 0; y < into.ih; ++y) {
                auto* to = reinterpret_cast<uint32_t*>(static_cast<Uint8*>(boxPixels) + size_t(y) * size_t(boxPitch));
                std::copy_n(row(y0 + y) + x0, into.iw, to);
                to[into.iw] = 0;
            }
            SDL_UnlockTexture(box);
            into.texture = box;
            sliceBox(row, solid, into);
        } else if (box) {
            SDL_DestroyTexture(box);
            box = nullptr;
        }
        if (!box) {  // keep the whole copy after all
            into.solidAround = false;
            into.ix = into.iy = into.iw = into.ih = 0;
            SDL_UnlockTexture(t);
            into.texture = t;
            return;
        }
    }
    SDL_UnlockTexture(t);
    SDL_DestroyTexture(t);
}

// Cuts the box into slabs of kSlabRows rows. In a slab the columns left of every row's first
// pixel other than `solid` are filled, and so are those right of every row's last; the longest run
// of clear pixels that every row of the slab shares is skipped (blending nothing changes nothing);
// the rest is blended. `row(y)` is a row of the whole copy.
template <class Row>
void SdlRenderer::sliceBox(const Row& row, uint32_t solid, Prepared& into) {
    into.boxFills.clear();
    into.boxBlends.clear();
    for (int top = 0; top < into.ih; top += kSlabRows) {
        const int rows = std::min(kSlabRows, into.ih - top);
        int first = into.iw, last = 0;       // the span other than `solid`, over the slab
        int clear0 = 0, clear1 = into.iw;    // the clear columns every row shares
        for (int y = top; y < top + rows; ++y) {
            const uint32_t* r = row(into.iy + y) + into.ix;
            int a = 0;
            while (a < into.iw && r[a] == solid) ++a;
            int b = into.iw;
            while (b > a && r[b - 1] == solid) --b;
            if (a < b) first = std::min(first, a), last = std::max(last, b);
            // The row's longest run of clear pixels.
            int best0 = 0, best1 = 0;
            for (int x = a; x < b;) {
                if (r[x] >> 24) {
                    ++x;
                    continue;
                }
                int e = x;
                while (e < b && (r[e] >> 24) == 0) ++e;
                if (e - x > best1 - best0) best0 = x, best1 = e;
                x = e;
            }
            clear0 = std::max(clear0, best0), clear1 = std::min(clear1, best1);
        }
        if (first >= last) {  // the whole slab is solid
            into.boxFills.push_back({0, top, into.iw, rows});
            continue;
        }
        if (first > 0) into.boxFills.push_back({0, top, first, rows});
        if (last < into.iw) into.boxFills.push_back({last, top, into.iw - last, rows});
        if (clear1 - clear0 >= 16 && clear0 >= first && clear1 <= last) {
            if (clear0 > first) into.boxBlends.push_back({first, top, clear0 - first, rows});
            if (last > clear1) into.boxBlends.push_back({clear1, top, last - clear1, rows});
        } else {
            into.boxBlends.push_back({first, top, last - first, rows});
        }
    }
}

void SdlRenderer::geometry(SDL_Texture* tex, const QuadVertex (&corners)[4], glm::vec4 color, uint32_t picture) {
    const SDL_Color c = toSdl(color);
    if (c.a == 0) return;
    Queued& q = queue_.emplace_back();
    q.texture = tex;
    q.picture = picture;
    std::copy(std::begin(corners), std::end(corners), q.corners);
    q.color = Rgba8{c.r, c.g, c.b, c.a};
    q.hidden = false;
}

void SdlRenderer::drawNow(const Queued& q) {
    SDL_Texture* tex = q.texture;
    const QuadVertex (&corners)[4] = q.corners;
    const SDL_Color c{q.color.r, q.color.g, q.color.b, q.color.a};
    if (rectangle(tex, q.picture ? &textures_[q.picture - 1] : nullptr, corners, c)) return;
    // An upright quad drawn as triangles (a clipped tile: its texture window is off whole pixels)
    // gets its edges on whole pixels like the rectangles beside it, or the rasterizer's own
    // rounding leaves a row or column between them uncovered.
    const glm::vec2 a = corners[0].position, b = corners[1].position, d = corners[2].position, e = corners[3].position;
    auto same = [](float p, float r) { return std::abs(p - r) < 1e-2f; };
    const bool upright = same(a.y, b.y) && same(d.y, e.y) && same(b.x, d.x) && same(a.x, e.x);
    SDL_Vertex v[4];
    for (int i = 0; i < 4; ++i) {
        const glm::vec2 p = upright ? glm::round(corners[i].position) : corners[i].position;
        v[i].position = SDL_FPoint{p.x, p.y};
        v[i].color = c;
        // SDL rejects coordinates outside 0..1; callers tile, this only guards rounding.
        v[i].tex_coord = SDL_FPoint{std::clamp(corners[i].uv.x, 0.0f, 1.0f), std::clamp(corners[i].uv.y, 0.0f, 1.0f)};
    }
    static const int kIndices[6] = {0, 1, 2, 0, 2, 3};
    SDL_RenderGeometry(renderer_, tex, v, 4, kIndices, 6);
}

void SdlRenderer::drawQuad(TextureRef tex, const QuadVertex (&corners)[4], glm::vec4 color) {
    Texture* picture = nullptr;
    if (tex) {
        if (tex.id > textures_.size()) return;
        picture = &textures_[tex.id - 1];
        if (!picture->texture) return;  // a streaming texture given back
    }
    geometry(picture ? picture->texture : nullptr, corners, color, picture ? tex.id : 0);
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
    const glm::vec2 k = style.drawScale;
    if (!(k.x > 0 && k.y > 0)) return;  // shrunk to nothing (or a scale that is not a number)
    auto place = [&](glm::vec2 local) {
        local *= k;
        return origin + glm::vec2(local.x * c - local.y * s, local.x * s + local.y * c);
    };

    for (TextPiece& piece : layout.pieces) {
        if (piece.end == piece.begin) continue;
        if (!piece.texture) {
            TTF_Font* font = fonts_.font(piece.pixelSize);
            if (!font) return;
            scratch_.assign(layout.pieceText(piece));
            // Rendered white; the vertex colour tints it, so a fading text reuses its texture.
            SDL_Surface* surface = TTF_RenderUTF8_Blended(font, scratch_.c_str(), SDL_Color{255, 255, 255, 255});
            if (!surface) continue;
            // Readable on the software back end, so that it is blended straight into the target.
            SDL_Texture* t = software_ && surface->format->format == SDL_PIXELFORMAT_ARGB8888 ? readableTexture(surface)
                                                                                             : SDL_CreateTextureFromSurface(renderer_, surface);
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

// Back to front: a quad that the opaque ones after it cover completely is left out, and so is the
// clear when they cover the whole output. Then front to back: the clear and what is left.
void SdlRenderer::flush() {
    settleWindowPixels();
    if (!clearQueued_ && queue_.empty()) return;
    const glm::ivec2 out = outputSize();
    coverWidth_ = std::max(out.x, 0), coverRows_ = std::max(out.y, 0), coverWords_ = (coverWidth_ + 63) / 64;
    cover_.assign(size_t(coverWords_) * size_t(coverRows_), 0);
    for (size_t i = queue_.size(); i-- > 0;) {
        Queued& q = queue_[i];
        float lx = q.corners[0].position.x, hx = lx, ly = q.corners[0].position.y, hy = ly;
        for (const QuadVertex& v : q.corners) {
            lx = std::min(lx, v.position.x), hx = std::max(hx, v.position.x);
            ly = std::min(ly, v.position.y), hy = std::max(hy, v.position.y);
        }
        if (!std::isfinite(lx) || !std::isfinite(hx) || !std::isfinite(ly) || !std::isfinite(hy)) continue;
        // A pixel of margin all round: the rasteriser and the rounding of edges stay within it.
        const float big = 1e6f;
        const int x0 = int(std::floor(std::clamp(lx, -big, big))) - 1, x1 = int(std::ceil(std::clamp(hx, -big, big))) + 1;
        const int y0 = int(std::floor(std::clamp(ly, -big, big))) - 1, y1 = int(std::ceil(std::clamp(hy, -big, big))) + 1;
        q.hidden = covered(x0, y0, x1, y1);
        if (q.hidden) {
            ++quadsHidden_;
            continue;
        }
        SDL_Rect rects[4];
        const int n = coverOf(q, rects);
        for (int k = 0; k < n; ++k) addCover(rects[k].x, rects[k].y, rects[k].x + rects[k].w, rects[k].y + rects[k].h);
    }
    if (clearQueued_) {
        clearQueued_ = false;
        if (covered(0, 0, out.x, out.y)) {
            ++quadsHidden_;
        } else {
            SDL_SetRenderDrawColor(renderer_, clearColor_.r, clearColor_.g, clearColor_.b, clearColor_.a);
            SDL_RenderClear(renderer_);
        }
    }
    for (const Queued& q : queue_)
        if (!q.hidden) drawNow(q);
    queue_.clear();
    if (!retired_.empty()) {
        SDL_RenderFlush(renderer_);
        for (SDL_Texture* t : retired_) SDL_DestroyTexture(t);
        retired_.clear();
    }
}

int SdlRenderer::coverOf(const Queued& q, SDL_Rect (&out)[4]) {
    if (q.color.a != 255) return 0;
    Texture* picture = q.picture ? &textures_[q.picture - 1] : nullptr;
    RectPlan p;
    if (planRectangle(q.texture, picture, q.corners, p) != RectKind::Draw) return 0;
    const SDL_Rect dst{p.x0, p.y0, p.x1 - p.x0, p.y1 - p.y0};
    if (!q.texture) {  // a fill at full alpha replaces what is under it
        out[0] = dst;
        return 1;
    }
    if (!picture) return 0;
    const Rgba8 c = q.color;
    const bool white = c.r == 255 && c.g == 255 && c.b == 255;
    if (p.plain && white) {
        if (!picture->opaque) return 0;
        out[0] = dst;
        return 1;
    }
    // Only a copy made already is counted on: making one may fail, and the fallback may blend.
    if (!software_ || !picture->readable) return 0;
    const uint32_t tint = uint32_t(c.r) << 24 | uint32_t(c.g) << 16 | uint32_t(c.b) << 8 | c.a;
    const Prepared* ready = findPrepared(*picture, SDL_Rect{p.sx, p.sy, p.sw, p.sh}, dst.w, dst.h, p.orientation, tint);
    if (!ready) return 0;
    if (ready->solidAround) {
        out[0] = SDL_Rect{dst.x, dst.y, dst.w, ready->iy};
        out[1] = SDL_Rect{dst.x, dst.y + ready->iy + ready->ih, dst.w, dst.h - ready->iy - ready->ih};
        out[2] = SDL_Rect{dst.x, dst.y + ready->iy, ready->ix, ready->ih};
        out[3] = SDL_Rect{dst.x + ready->ix + ready->iw, dst.y + ready->iy, dst.w - ready->ix - ready->iw, ready->ih};
        return 4;
    }
    if (!picture->opaque) return 0;
    out[0] = dst;
    return 1;
}

namespace {
// The bits of one word that [from, to) takes, both counted from the word's first pixel (0..64).
uint64_t wordBits(int from, int to) {
    const uint64_t upTo = to >= 64 ? ~uint64_t(0) : (uint64_t(1) << to) - 1;
    return upTo & ~((uint64_t(1) << from) - 1);
}
}  // namespace

bool SdlRenderer::covered(int x0, int y0, int x1, int y1) const {
    x0 = std::max(x0, 0), y0 = std::max(y0, 0), x1 = std::min(x1, coverWidth_), y1 = std::min(y1, coverRows_);
    if (x1 <= x0 || y1 <= y0) return true;  // nothing of it is on the output
    const int first = x0 / 64, last = (x1 - 1) / 64;
    auto rowCovered = [&](int y) {
        const uint64_t* row = cover_.data() + size_t(y) * size_t(coverWords_);
        for (int w = first; w <= last; ++w) {
            const uint64_t want = wordBits(w == first ? x0 - w * 64 : 0, w == last ? x1 - w * 64 : 64);
            if ((row[w] & want) != want) return false;
        }
        return true;
    };
    // Most quads are not covered, and most that are not show it in their middle row already.
    if (!rowCovered((y0 + y1) / 2)) return false;
    for (int y = y0; y < y1; ++y)
        if (!rowCovered(y)) return false;
    return true;
}

void SdlRenderer::addCover(int x0, int y0, int x1, int y1) {
    x0 = std::max(x0, 0), y0 = std::max(y0, 0), x1 = std::min(x1, coverWidth_), y1 = std::min(y1, coverRows_);
    if (x1 <= x0 || y1 <= y0) return;
    const int first = x0 / 64, last = (x1 - 1) / 64;
    for (int y = y0; y < y1; ++y) {
        uint64_t* row = cover_.data() + size_t(y) * size_t(coverWords_);
        for (int w = first; w <= last; ++w) row[w] |= wordBits(w == first ? x0 - w * 64 : 0, w == last ? x1 - w * 64 : 64);
    }
}

void SdlRenderer::endFrame() {
    flush();
    SDL_RenderPresent(renderer_);
    ++frames_;
}

bool SdlRenderer::capturePng(const std::string& path) {
    flush();
    const glm::ivec2 size = outputSize();
    SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormat(0, size.x, size.y, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!shot) return false;
    bool ok = SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, shot->pixels, shot->pitch) == 0;
    if (ok) ok = IMG_SavePNG(shot, path.c_str()) == 0;
    if (!ok) logError("renderer: cannot write the picture \"" + path + "\": " + SDL_GetError());
    SDL_FreeSurface(shot);
    return ok;
}

}  // namespace eng
