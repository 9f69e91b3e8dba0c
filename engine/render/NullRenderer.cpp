#include "engine/render/NullRenderer.h"

#include "engine/io/Log.h"
#include "engine/io/Resources.h"
#include "engine/render/PngSize.h"

namespace eng {

namespace {
constexpr glm::ivec2 kPlaceholderSize{128, 128};
}

NullRenderer::NullRenderer(glm::ivec2 outputSize) : outputSize_(outputSize), layouts_(128) {
    sizes_.push_back(kPlaceholderSize);
}

TextureRef NullRenderer::texture(std::string_view resourcePath) {
    if (auto it = byPath_.find(resourcePath); it != byPath_.end()) return TextureRef{it->second};
    uint32_t id = kPlaceholderId;
    auto file = resources_ ? resources_->find(resourcePath, {".png"}) : std::nullopt;
    if (!file) {
        logError("missing texture \"" + std::string(resourcePath) + "\"");
    } else if (auto size = readPngSize(*file)) {
        sizes_.push_back(*size);
        id = uint32_t(sizes_.size());
    } else {
        logError("texture \"" + std::string(resourcePath) + "\" is not a readable PNG");
    }
    byPath_.emplace(std::string(resourcePath), id);
    return TextureRef{id};
}

glm::ivec2 NullRenderer::textureSize(TextureRef tex) const {
    // Id 0 means no texture and has size zero.
    if (tex.id == 0 || tex.id > sizes_.size()) return glm::ivec2(0);
    return sizes_[tex.id - 1];
}

TextureRef NullRenderer::createStreamingTexture(glm::ivec2 size) {
    if (size.x <= 0 || size.y <= 0) return {};
    sizes_.push_back(size);
    streaming_.resize(sizes_.size());
    streaming_.back() = true;
    return TextureRef{uint32_t(sizes_.size())};
}

bool NullRenderer::updateTexture(TextureRef tex, const uint8_t* rgba, int pitch) {
    const glm::ivec2 size = textureSize(tex);
    return rgba && tex.id != 0 && tex.id <= streaming_.size() && streaming_[tex.id - 1] && pitch >= size.x * 4;
}

void NullRenderer::releaseTexture(TextureRef tex) {
    if (tex.id == 0 || tex.id > streaming_.size() || !streaming_[tex.id - 1]) return;
    streaming_[tex.id - 1] = false;
    sizes_[tex.id - 1] = glm::ivec2(0);
}

glm::vec2 NullRenderer::measureText(std::string_view utf8, const TextStyle& style) {
    return layouts_.get(utf8, style, fonts_).size;
}

}  // namespace eng
