#pragma once
// The SDL2 back end: a window's renderer (hardware, software when that fails) or an off-screen
// software target for tests and benchmarks. Quads go through SDL_RenderGeometry; text is SDL_ttf
// with the WenQuanYi font, rendered once per piece and kept in an LRU cache.
//
// A frame's quads are kept until it is finished (presented or read back) and drawn then, leaving
// out every quad, and the clear, that later opaque ones cover completely: the backdrop of a level
// is not cleared first, and the world under a darkness layer is not drawn.
#include <memory>
#include <string>
#include <thread>
#include <utility>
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
    static std::unique_ptr<SdlRenderer> createForWindow(Log& log, SDL_Window* window, bool software = false,
                                                         bool vsync = true);
    // Before it is installed on a context, a failure to make it is said on stderr.
    static std::unique_ptr<SdlRenderer> createOffscreen(int width, int height);
    ~SdlRenderer() override;

    bool isNull() const override { return false; }
    glm::ivec2 outputSize() const override;

    void useLog(Log& log) override {
        Renderer::useLog(log);
        fonts_.useLog(log);
    }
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

    // Draws what the frame holds so far, so that the caller may read or draw on the target itself.
    SDL_Renderer* sdl() {
        flush();
        return renderer_;
    }
    size_t cachedTextCount() const { return layouts_.size(); }
    void setTextCacheCapacity(size_t n) { layouts_.setCapacity(n); }
    // Prepared copies of pictures made so far (software back end); a steady frame makes none.
    uint64_t preparedCopiesMade() const { return copiesMade_; }
    // Every quad through SDL's triangle rasteriser, no rectangle shortcuts: the reference picture.
    void setTrianglesOnly(bool on) {
        flush();
        trianglesOnly_ = on;
    }
    // Quads (and clears) of the frames so far that were left out because later ones hid them.
    uint64_t quadsHidden() const { return quadsHidden_; }
    // Software back end: big copies, blends and fills written straight into the target with our own
    // rows instead of through SDL, where SDL would write the same pixels (on by default; off draws
    // everything through SDL, for comparing). The count is of those drawn so.
    void setDirectDrawing(bool on) {
        flush();
        directDrawing_ = on;
    }
    uint64_t directDraws() const { return directDraws_; }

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
        // A copy that is one opaque colour all round a box (a darkness layer with a hole) keeps
        // only the box's pixels; the rest is filled with `solid`. `texture` is null for no box.
        bool solidAround = false;
        uint32_t solid = 0;  // 0xAARRGGBB
        int ix = 0, iy = 0, iw = 0, ih = 0;  // the box, in the copy's pixels
        // The box in slabs of rows: the parts that are `solid` in every row of a slab are filled,
        // the parts clear in every row are skipped, only the soft edge between is blended.
        // Both are in the box's pixels (the copy is drawn 1:1).
        std::vector<SDL_Rect> boxFills, boxBlends;
    };
    static constexpr int kSlabRows = 8;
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

    struct Rgba8 {
        uint8_t r, g, b, a;
    };
    // One quad of the frame, drawn when the frame is finished.
    struct Queued {
        SDL_Texture* texture;
        uint32_t picture;  // id of the loaded picture behind it; 0 for text pieces and fills
        QuadVertex corners[4];
        Rgba8 color;
        bool hidden;
    };
    // What the rectangle path does with a quad.
    enum class RectKind { Triangles, Nothing, Draw };
    struct RectPlan {
        int x0, y0, x1, y1;  // on the output
        int sx, sy, sw, sh;  // the texture window
        uint8_t orientation;
        bool turned, plain;
    };

    // `picture` is the id of the loaded picture behind `tex`, if any (text pieces have none).
    void geometry(SDL_Texture* tex, const QuadVertex (&corners)[4], glm::vec4 color, uint32_t picture = 0);
    void drawNow(const Queued& q);
    RectKind planRectangle(SDL_Texture* tex, const Texture* picture, const QuadVertex (&corners)[4], RectPlan& plan) const;
    bool rectangle(SDL_Texture* tex, Texture* picture, const QuadVertex (&corners)[4], SDL_Color color);
    const Prepared* prepared(Texture& picture, const SDL_Rect& source, int w, int h, uint8_t orientation, SDL_Color tint);
    Prepared* findPrepared(Texture& picture, const SDL_Rect& source, int w, int h, uint8_t orientation, uint32_t tint);
    void blitPrepared(const Prepared& ready, const SDL_Rect& dst);
    // The software target when our own rows may draw on it (what SDL holds drawn first), else null.
    SDL_Surface* directTarget();
    // The window `src` of a streaming ARGB8888 texture drawn 1:1 at (x, y), copied or blended
    // with `tint` as SDL would; false when it cannot be, and SDL must draw it.
    bool blitDirect(SDL_Texture* tex, const SDL_Rect& src, int x, int y, bool blended, SDL_Color tint);
    void fillDirect(SDL_Surface* onto, const SDL_Rect& r, SDL_Color c);
    SDL_Texture* decodedTexture(SDL_Surface* loaded, bool& opaque);
    SDL_Texture* readableTexture(SDL_Surface* image);
    bool makePrepared(Texture& picture, const SDL_Rect& source, int w, int h, uint8_t orientation, SDL_Color tint, Prepared& into);
    void keepBoxOnly(SDL_Texture* t, void* pixels, int pitch, int w, int h, Prepared& into);
    template <class Row>
    void sliceBox(const Row& row, uint32_t solid, Prepared& into);
    static constexpr size_t kBoxOnlyFrom = 512 * 512;  // pixels of a copy worth looking into
    // The frame's kept quads: which are hidden, then the clear and the rest.
    void flush();
    // Rectangles of the output that a quad leaves fully covered with opaque pixels (at most 4).
    int coverOf(const Queued& q, SDL_Rect (&out)[4]);
    bool covered(int x0, int y0, int x1, int y1) const;
    void addCover(int x0, int y0, int x1, int y1);
    // A new window's pixels are given their memory on another thread while the first frame is
    // made (the system hands it out page by page on first touch); joined before anything draws
    // or asks the output's size (a resized window's pixels are made anew).
    void warmWindowPixels();
    void settleWindowPixels() const {
        if (warming_.joinable()) warming_.join();
    }
    SDL_Renderer* renderer_;
    SDL_Surface* target_;  // the off-screen surface; null for a window
    mutable std::thread warming_;
    TextureTable byPath_;
    std::vector<Texture> textures_;  // by id - 1
    FontCache fonts_;
    TextLayoutCache layouts_;
    std::string scratch_;
    std::vector<Queued> queue_;
    bool clearQueued_ = false;
    Rgba8 clearColor_{0, 0, 0, 255};
    // While a frame is flushed back to front: one bit per output pixel, set where the quads after
    // the current one cover it; `coverWords_` 64-bit words a row.
    std::vector<uint64_t> cover_;
    int coverWords_ = 0, coverWidth_ = 0, coverRows_ = 0;
    std::vector<SDL_Texture*> retired_;  // text pieces evicted while quads may still show them
    uint64_t quadsHidden_ = 0;
    bool imageReady_ = false;
    bool software_ = false;
    bool trianglesOnly_ = false;
    bool directDrawing_ = true;
    uint32_t directFormat_ = 0;  // the target format last checked against SDL's own drawing
    bool directMatches_ = false;
    uint64_t directDraws_ = 0;
    uint64_t frames_ = 0;
    uint64_t copiesMade_ = 0;
    std::vector<uint32_t> resampleScratch_;  // a stretch's pixels before turning and tinting
    static constexpr size_t kScratchKept = 256 * 256;  // pixels
};

}  // namespace eng
