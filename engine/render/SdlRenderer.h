#pragma once
// The SDL2 back end: a window's renderer (hardware, software when that fails) or an off-screen
// software target for tests and benchmarks. Quads go through SDL_RenderGeometry; text is SDL_ttf
// with the WenQuanYi font, rendered once per piece and kept in an LRU cache.
#include <memory>
#include <string>
#include <vector>

#include "engine/render/FontCache.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextureTable.h"

struct SDL_Color;
struct SDL_Rect;
struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;
struct SDL_Window;

namespace eng {

class SdlRenderer final : public Renderer {
public:
    // Null (with an error line) when SDL cannot make the renderer. `software` asks for SDL's
    // software renderer straight away (the host sets SDL's framebuffer hint for it first).
    static std::unique_ptr<SdlRenderer> createForWindow(SDL_Window* window, bool software = false, bool vsync = true);
    static std::unique_ptr<SdlRenderer> createOffscreen(int width, int height);
    ~SdlRenderer() override;

    bool isNull() const override { return false; }
    glm::ivec2 outputSize() const override;

    TextureRef texture(std::string_view resourcePath) override;
    glm::ivec2 textureSize(TextureRef tex) const override;
    bool isPlaceholder(TextureRef tex) const override { return tex.id == kPlaceholderId; }

    TextureRef createStreamingTexture(glm::ivec2 size) override;
    bool updateTexture(TextureRef tex, const uint8_t* rgba, int pitch) override;
    void releaseTexture(TextureRef tex) override;

    void beginFrame(glm::vec4 clearColor) override;
    void drawQuad(TextureRef tex, const QuadVertex (&corners)[4], glm::vec4 color) override;
    void fillQuad(const glm::vec2 (&corners)[4], glm::vec4 color) override;
    void drawLine(glm::vec2 a, glm::vec2 b, float width, glm::vec4 color) override;
    void drawText(std::string_view utf8, glm::vec2 origin, const TextStyle& style, float angleDegrees = 0) override;
    glm::vec2 measureText(std::string_view utf8, const TextStyle& style) override;
    void endFrame() override;
    // Reads the target back; on a window call it before endFrame (after present the buffer is undefined).
    bool capturePng(const std::string& path) override;

    SDL_Renderer* sdl() const { return renderer_; }
    size_t cachedTextCount() const { return layouts_.size(); }
    void setTextCacheCapacity(size_t n) { layouts_.setCapacity(n); }
    // Prepared copies of pictures made so far (software back end); a steady frame makes none.
    uint64_t preparedCopiesMade() const { return copiesMade_; }
    // Every quad through SDL's triangle rasteriser, no rectangle shortcuts: the reference picture.
    void setTrianglesOnly(bool on) { trianglesOnly_ = on; }

    static constexpr uint32_t kPlaceholderId = 1;

private:
    SdlRenderer(SDL_Renderer* renderer, SDL_Surface* target);
    // Software back end: a window of a picture as one quad shows it, resampled to the size it is
    // drawn at, mirrored or turned, tinted, so that drawing it is one plain blit.
    struct Prepared {
        SDL_Texture* texture = nullptr;
        int sx = 0, sy = 0, sw = 0, sh = 0;  // the window of the picture, in its pixels
        int w = 0, h = 0;                    // the size on the output
        uint8_t orientation = 0;             // kMirrorU | kMirrorV | kTurned
        uint32_t tint = 0;                   // 0xRRGGBBAA
        uint64_t lastUsed = 0;               // frame
    };
    static constexpr uint8_t kMirrorU = 1, kMirrorV = 2, kTurned = 4;
    static constexpr size_t kPreparedPerPicture = 8;
    static constexpr uint64_t kPreparedRetire = 60;  // frames unused before a copy may be replaced
    struct Texture {
        SDL_Texture* texture = nullptr;
        glm::ivec2 size{0};
        bool opaque = false;  // every pixel fully covers: drawn at full alpha it needs no blending
        bool readable = false;  // software back end: its pixels can be read, for prepared copies
        bool streaming = false;  // its maker replaces the pixels (createStreamingTexture)
        std::vector<Prepared> prepared;
    };

    // `picture` is the loaded picture behind `tex`, if any (text pieces have none).
    void geometry(SDL_Texture* tex, const QuadVertex (&corners)[4], glm::vec4 color, Texture* picture = nullptr);
    bool rectangle(SDL_Texture* tex, Texture* picture, const QuadVertex (&corners)[4], SDL_Color color);
    SDL_Texture* prepared(Texture& picture, const SDL_Rect& source, int w, int h, uint8_t orientation, SDL_Color tint);
    SDL_Texture* readableTexture(SDL_Surface* image);
    SDL_Texture* makePrepared(Texture& picture, const SDL_Rect& source, int w, int h, uint8_t orientation, SDL_Color tint);
    SDL_Renderer* renderer_;
    SDL_Surface* target_;  // the off-screen surface; null for a window
    TextureTable byPath_;
    std::vector<Texture> textures_;  // by id - 1
    FontCache fonts_;
    TextLayoutCache layouts_;
    std::string scratch_;
    bool imageReady_ = false;
    bool software_ = false;
    bool trianglesOnly_ = false;
    uint64_t frames_ = 0;
    uint64_t copiesMade_ = 0;
    std::vector<uint32_t> resampleScratch_;  // a stretch's pixels before turning and tinting
    static constexpr size_t kScratchKept = 256 * 256;  // pixels
};

}  // namespace eng
