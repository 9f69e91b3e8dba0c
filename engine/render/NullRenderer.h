#pragma once
// The headless back end: draws nothing, but knows texture sizes and measures text, so layout and
// sprite sizes are the same as on screen.
#include <vector>

#include "engine/render/FontCache.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextureTable.h"

namespace eng {

class NullRenderer final : public Renderer {
public:
    explicit NullRenderer(glm::ivec2 outputSize = {1920, 1080});

    bool isNull() const override { return true; }
    glm::ivec2 outputSize() const override { return outputSize_; }
    void setOutputSize(glm::ivec2 size) { outputSize_ = size; }

    void useLog(Log& log) override {
        Renderer::useLog(log);
        fonts_.useLog(log);
    }
    TextureRef texture(std::string_view resourcePath) override;
    glm::ivec2 textureSize(TextureRef tex) const override;
    bool isPlaceholder(TextureRef tex) const override { return tex.id == kPlaceholderId; }

    // Streaming textures have a size and take updates, so a headless video times its frames as
    // on screen; their pixels go nowhere.
    TextureRef createStreamingTexture(glm::ivec2 size) override;
    bool updateTexture(TextureRef tex, const uint8_t* rgba, int pitch) override;
    void releaseTexture(TextureRef tex) override;

    void beginFrame(glm::vec4) override {}
    void drawQuad(TextureRef, const QuadVertex (&)[4], glm::vec4) override {}
    void fillQuad(const glm::vec2 (&)[4], glm::vec4) override {}
    void drawLine(glm::vec2, glm::vec2, float, glm::vec4) override {}
    void drawText(std::string_view, glm::vec2, const TextStyle&, float) override {}
    glm::vec2 measureText(std::string_view utf8, const TextStyle& style) override;
    void endFrame() override {}
    bool capturePng(const std::string&) override { return false; }

    static constexpr uint32_t kPlaceholderId = 1;

private:
    glm::ivec2 outputSize_;
    TextureTable byPath_;
    std::vector<glm::ivec2> sizes_;  // by id - 1
    std::vector<bool> streaming_;    // by id - 1
    FontCache fonts_;
    TextLayoutCache layouts_;
};

}  // namespace eng
