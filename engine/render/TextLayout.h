#pragma once
// Lays text out in lines: rich-text runs, explicit line breaks, wrapping at a width (between words,
// and between any two CJK characters). Shared by both back ends, so headless layout matches.
#include <cstdint>
#include <functional>
#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/render/Renderer.h"
#include "engine/render/RichText.h"

namespace eng {

// Font measurements at a pixel size.
class TextMetrics {
public:
    virtual ~TextMetrics() = default;
    virtual float width(std::string_view utf8, float pixelSize) = 0;
    virtual float lineHeight(float pixelSize) = 0;
    virtual float ascent(float pixelSize) = 0;
};

// A stand-in when no font opens: Latin half a pixel size wide, CJK a full one.
class ApproximateMetrics final : public TextMetrics {
public:
    float width(std::string_view utf8, float pixelSize) override;
    float lineHeight(float pixelSize) override { return pixelSize * 1.2f; }
    float ascent(float pixelSize) override { return pixelSize * 0.95f; }
};

// One run's text on one line.
struct TextPiece {
    uint32_t begin = 0, end = 0;  // bytes of the laid-out text
    float x = 0;                  // from the start of its line
    float width = 0;
    float pixelSize = 32;
    float ascent = 0;
    glm::vec4 color{1};
    bool hasColor = false;
    uint32_t line = 0;
    void* texture = nullptr;      // the back end's rendering of the piece, made on first draw
    glm::ivec2 textureSize{0};
};

struct TextLine {
    float top = 0, height = 0, ascent = 0, width = 0;
};

struct TextLayout {
    // What the layout was made from.
    std::string text;
    float pixelSize = 0, wrapWidth = 0, sizeTagScale = 1;
    bool richText = true;

    std::vector<TextPiece> pieces;
    std::vector<TextLine> lines;
    glm::vec2 size{0};
    uint64_t lastUsed = 0;

    std::string_view pieceText(const TextPiece& p) const { return std::string_view(text).substr(p.begin, p.end - p.begin); }
    // Left edge of a line relative to the origin the alignment names.
    float lineOffset(const TextLine& line, TextAlign align) const {
        return align == TextAlign::Left ? 0.0f : align == TextAlign::Center ? -line.width * 0.5f : -line.width;
    }
};

// Fills `out` (text and parameters included) from scratch.
void layoutText(std::string_view utf8, const TextStyle& style, TextMetrics& metrics, TextLayout& out);

// Layouts by text and the style parts that shape them (colour and alignment do not), least
// recently used dropped beyond the capacity. A hit allocates nothing.
class TextLayoutCache {
public:
    explicit TextLayoutCache(size_t capacity = 256) : capacity_(capacity) {}
    ~TextLayoutCache() { clear(); }
    TextLayoutCache(const TextLayoutCache&) = delete;
    TextLayoutCache& operator=(const TextLayoutCache&) = delete;

    TextLayout& get(std::string_view utf8, const TextStyle& style, TextMetrics& metrics);
    void clear();
    size_t size() const { return entries_.size(); }
    void setCapacity(size_t n) { capacity_ = n; }
    // Frees what the back end attached to a layout's pieces.
    std::function<void(TextLayout&)> onEvict;

private:
    size_t capacity_;
    uint64_t clock_ = 0;
    std::unordered_multimap<uint64_t, std::unique_ptr<TextLayout>> entries_;
};

bool isCjk(uint32_t cp);
// Line-breaking rules shared by every text layout: punctuation that may not start a line (closing
// brackets and quotes, stops and commas) and that may not end one (opening brackets and quotes).
bool noLineStart(uint32_t cp);
bool noLineEnd(uint32_t cp);

}  // namespace eng
