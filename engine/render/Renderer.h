#pragma once
// What drawing needs from a back end: textures by resource path, textured quads with colour,
// text, lines. Two back ends: SDL2 (window or off-screen target) and null (headless).
// Coordinates here are output pixels, origin top-left, y down. World-to-screen mapping is the
// camera's job; the UI canvas maps its reference resolution to pixels.
#include <cstdint>
#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <string_view>

#include "engine/io/Log.h"

namespace eng {

class Resources;

// A loaded texture; 0 is "none". Owned by the renderer's cache.
struct TextureRef {
    uint32_t id = 0;
    explicit operator bool() const { return id != 0; }
    bool operator==(const TextureRef&) const = default;
};

// One vertex of a textured quad: pixel position, texture coordinate (0..1), colour.
struct QuadVertex {
    glm::vec2 position;
    glm::vec2 uv;
};

enum class TextAlign { Left, Center, Right };

struct TextStyle {
    float pixelSize = 32;          // font height in output pixels
    glm::vec4 color{1, 1, 1, 1};
    TextAlign align = TextAlign::Left;
    float wrapWidth = 0;           // 0: no wrapping
    bool richText = true;          // <size=N> and <color=#rrggbb[aa]> / <color=name>
    float sizeTagScale = 1;        // output pixels per unit of <size=N> (the UI passes its canvas scale)
    // The drawn text is this much wider and taller than its layout, about the origin: a scaled UI
    // element's text keeps the lines and the font of its rest size (measureText answers that
    // size), so a shrinking or popping element needs no font for every size it passes through.
    glm::vec2 drawScale{1, 1};
};

class Renderer {
public:
    virtual ~Renderer() = default;

    // A back end is installed on its context (EngineContext::installRenderer); texture refs of
    // the one it replaces become stale. Installing hands it the context's resources, which it
    // reads its textures from; one on no context finds none. It gets the context's log as well
    // (textures that cannot be loaded are said there); one on no context writes those to stderr.
    virtual void useResources(const Resources& resources) { resources_ = &resources; }
    virtual void useLog(Log& log) { log_ = &log; }

    virtual bool isNull() const = 0;
    virtual glm::ivec2 outputSize() const = 0;

    // "Sprites/World/key" -> a texture (cached). A missing one gives one error line and the
    // magenta placeholder (128 x 128 px, one world unit), so the fault is visible on screen.
    virtual TextureRef texture(std::string_view resourcePath) = 0;
    virtual glm::ivec2 textureSize(TextureRef tex) const = 0;
    virtual bool isPlaceholder(TextureRef tex) const = 0;

    // A picture whose pixels its maker replaces while it is shown (a video's frames), not cached
    // by path. Empty when the back end cannot make one; the null back end keeps only its size.
    virtual TextureRef createStreamingTexture(glm::ivec2 size) { (void)size; return {}; }
    // Replaces every pixel: `rgba` holds the rows top to bottom, 4 bytes a pixel in the order
    // R, G, B, A, `pitch` bytes from one row to the next. False when `tex` is not a streaming one.
    virtual bool updateTexture(TextureRef tex, const uint8_t* rgba, int pitch) {
        (void)tex, (void)rgba, (void)pitch;
        return false;
    }
    // Gives a streaming texture back; its ref must not be drawn again.
    virtual void releaseTexture(TextureRef tex) { (void)tex; }

    virtual void beginFrame(glm::vec4 clearColor) = 0;
    // Four corners in order top-left, top-right, bottom-right, bottom-left (any rotation).
    // An empty texture draws the quad in plain colour.
    virtual void drawQuad(TextureRef tex, const QuadVertex (&corners)[4], glm::vec4 color) = 0;
    virtual void fillQuad(const glm::vec2 (&corners)[4], glm::vec4 color) = 0;
    virtual void drawLine(glm::vec2 a, glm::vec2 b, float width, glm::vec4 color) = 0;
    // Text laid out from `origin` (top-left of the first line for Left, top-centre for Center,
    // top-right for Right), scaled by the style's drawScale and rotated by `angleDegrees` about
    // the origin (clockwise on screen).
    virtual void drawText(std::string_view utf8, glm::vec2 origin, const TextStyle& style, float angleDegrees = 0) = 0;
    // Size in pixels the text would take (for layout and hit tests), before its drawScale.
    virtual glm::vec2 measureText(std::string_view utf8, const TextStyle& style) = 0;
    virtual void endFrame() = 0;  // presents

    // Writes the current output as a PNG; false when the back end cannot.
    virtual bool capturePng(const std::string& path) = 0;

protected:
    const Resources* resources_ = nullptr;
    void logInfo(std::string_view text) const {
        if (log_) log_->info(text);
        else logToStderr(LogLevel::Info, text);
    }
    void logError(std::string_view text) const {
        if (log_) log_->error(text);
        else logToStderr(LogLevel::Error, text);
    }
    Log* log_ = nullptr;
};

}  // namespace eng
