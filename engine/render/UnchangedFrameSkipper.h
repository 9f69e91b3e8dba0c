#pragma once
// Sits in front of a window's renderer and keeps a still screen from being drawn again: a frame's
// draw calls are written down, and only when they differ from the last presented frame's are they
// sent to the back end and presented. A menu waiting for a tap then costs no drawing at all, which
// on a phone is battery and heat. Everything but drawing goes straight through.
//
// The list is the whole picture: textures loaded by path never change their pixels, and text is
// drawn from its string and style, so equal lists make equal frames. A streaming texture whose
// pixels were replaced makes the next frame drawn whatever it holds.
#include <memory>
#include <string>
#include <vector>

#include "engine/render/Renderer.h"

namespace eng {

class UnchangedFrameSkipper final : public Renderer {
public:
    explicit UnchangedFrameSkipper(std::unique_ptr<Renderer> backEnd);

    Renderer& backEnd() { return *backEnd_; }
    // The next frame is drawn whatever it holds (the window was uncovered, resized, ...).
    void invalidate() { invalid_ = true; }
    uint64_t framesDrawn() const { return framesDrawn_; }
    uint64_t framesSkipped() const { return framesSkipped_; }

    void useResources(const Resources& resources) override {
        Renderer::useResources(resources);
        backEnd_->useResources(resources);
    }
    void useLog(Log& log) override {
        Renderer::useLog(log);
        backEnd_->useLog(log);
    }
    bool isNull() const override { return backEnd_->isNull(); }
    glm::ivec2 outputSize() const override { return backEnd_->outputSize(); }
    TextureRef texture(std::string_view resourcePath) override { return backEnd_->texture(resourcePath); }
    glm::ivec2 textureSize(TextureRef tex) const override { return backEnd_->textureSize(tex); }
    bool isPlaceholder(TextureRef tex) const override { return backEnd_->isPlaceholder(tex); }
    glm::vec2 measureText(std::string_view utf8, const TextStyle& style) override {
        return backEnd_->measureText(utf8, style);
    }
    TextureRef createStreamingTexture(glm::ivec2 size) override { return backEnd_->createStreamingTexture(size); }
    bool updateTexture(TextureRef tex, const uint8_t* rgba, int pitch) override {
        invalid_ = true;
        return backEnd_->updateTexture(tex, rgba, pitch);
    }
    void releaseTexture(TextureRef tex) override { backEnd_->releaseTexture(tex); }

    void beginFrame(glm::vec4 clearColor) override;
    void drawQuad(TextureRef tex, const QuadVertex (&corners)[4], glm::vec4 color) override;
    void fillQuad(const glm::vec2 (&corners)[4], glm::vec4 color) override;
    void drawLine(glm::vec2 a, glm::vec2 b, float width, glm::vec4 color) override;
    void drawText(std::string_view utf8, glm::vec2 origin, const TextStyle& style, float angleDegrees = 0) override;
    void endFrame() override;
    // Draws what the frame holds so far, so the picture is there to read back.
    bool capturePng(const std::string& path) override;

private:
    enum class Kind : uint8_t { Quad, Fill, Line, Text };
    // One draw call. Plain values only, compared field by field; text lives in the frame's string.
    struct Call {
        Kind kind;
        TextureRef texture;
        QuadVertex corners[4];
        glm::vec4 color;
        float width;  // line width or text angle
        TextStyle style;
        size_t textBegin, textSize;
        bool operator==(const Call& o) const;
    };
    struct FrameCalls {
        glm::vec4 clearColor{0};
        glm::ivec2 outputSize{0};
        std::vector<Call> calls;
        std::string text;
        bool operator==(const FrameCalls& o) const {
            return clearColor == o.clearColor && outputSize == o.outputSize && calls == o.calls && text == o.text;
        }
    };

    Call& add(Kind kind);
    void sendTo(size_t end);  // passes calls [sent_, end) to the back end

    std::unique_ptr<Renderer> backEnd_;
    FrameCalls frame_, presented_;
    bool invalid_ = true;
    bool started_ = false;  // the back end has begun this frame
    size_t sent_ = 0;
    uint64_t framesDrawn_ = 0, framesSkipped_ = 0;
};

}  // namespace eng
