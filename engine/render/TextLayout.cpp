#include "engine/render/TextLayout.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/io/Utf8.h"

namespace eng {

// Covers CJK punctuation as well as letters, so a line may break on either side of a full-width
// comma.
bool isCjk(uint32_t cp) {
    return (cp >= 0x2e80 && cp <= 0x9fff) ||   // radicals, kana, CJK symbols and ideographs
           (cp >= 0xac00 && cp <= 0xd7af) ||   // hangul
           (cp >= 0xf900 && cp <= 0xfaff) ||   // compatibility ideographs
           (cp >= 0xfe30 && cp <= 0xfe4f) ||   // compatibility forms
           (cp >= 0xff00 && cp <= 0xffef) ||   // full-width forms
           (cp >= 0x20000 && cp <= 0x2fa1f);
}

// The decoder advances i, so each pass consumes one code point. At size 20, two Latin letters and
// one ideograph give 10 + 10 + 20 = 40.
float ApproximateMetrics::width(std::string_view text, float pixelSize) {
    float w = 0;
    for (size_t i = 0; i < text.size();) w += isCjk(utf8::next(text, i)) ? pixelSize : pixelSize * 0.5f;
    return w;
}

// Punctuation that may not start a line (it stays with the character before it): closing
// brackets and quotes, full stops, commas and the like, in their CJK and full-width forms.
bool noLineStart(uint32_t cp) {
    switch (cp) {
        case 0x3001: case 0x3002:                               // 、 。
        case 0x3009: case 0x300B: case 0x300D: case 0x300F:     // 〉 》 」 』
        case 0x3011: case 0x3015: case 0x3017: case 0x3019:     // 】 〕 〗 〙
        case 0x201D: case 0x2019: case 0x2026: case 0x2025:     // ” ’ … ‥
        case 0x30FB: case 0x30FC: case 0xFF5E:                  // ・ ー ～
        case 0xFF01: case 0xFF09: case 0xFF0C: case 0xFF0E:     // ！ ） ， ．
        case 0xFF1A: case 0xFF1B: case 0xFF1F: case 0xFF3D:     // ： ； ？ ］
        case 0xFF5D: case 0xFF60:                               // ｝ ｠
            return true;
        default:
            return false;
    }
}

// Opening brackets and quotes, which may not end a line (they stay with what follows).
bool noLineEnd(uint32_t cp) {
    switch (cp) {
        case 0x3008: case 0x300A: case 0x300C: case 0x300E:     // 〈 《 「 『
        case 0x3010: case 0x3014: case 0x3016: case 0x3018:     // 【 〔 〖 〘
        case 0x201C: case 0x2018:                               // “ ‘
        case 0xFF08: case 0xFF3B: case 0xFF5B: case 0xFF5F:     // （ ［ ｛ ｟
            return true;
        default:
            return false;
    }
}

namespace {

// U+3000 also counts as CJK, so callers test for space separately to let it trail a unit instead
// of being one.
bool isSpace(uint32_t cp) { return cp == ' ' || cp == '\t' || cp == 0x3000; }

// End of one CJK character or one word starting at `i`; `last` is its last code point.
size_t baseUnitEnd(std::string_view s, size_t i, uint32_t& last) {
    size_t j = i;
    last = utf8::next(s, j);
    if (isCjk(last) || isSpace(last)) return j;
    while (j < s.size()) {
        size_t k = j;
        const uint32_t c = utf8::next(s, k);
        if (isCjk(c) || isSpace(c)) break;
        last = c;
        j = k;
    }
    return j;
}

// Next unit that must stay on one line: a CJK character or a word, with an opening bracket before
// it and closing punctuation after it, and the spaces after all that. Returns the end of the unit
// and, in `visibleEnd`, the end without the trailing spaces.
size_t nextUnit(std::string_view s, size_t i, size_t& visibleEnd) {
    size_t j0 = i;
    const uint32_t first = utf8::next(s, j0);
    size_t j = i;
    if (isSpace(first)) {
        visibleEnd = i;
    } else {
        uint32_t last = 0;
        j = baseUnitEnd(s, i, last);
        while (noLineEnd(last) && j < s.size()) {
            size_t k = j;
            if (isSpace(utf8::next(s, k))) break;
            j = baseUnitEnd(s, j, last);
        }
        while (j < s.size()) {
            size_t k = j;
            if (!noLineStart(utf8::next(s, k))) break;
            j = k;
        }
        visibleEnd = j;
    }
    while (j < s.size()) {
        size_t k = j;
        if (!isSpace(utf8::next(s, k))) break;
        j = k;
    }
    return j;
}

}  // namespace

void layoutText(std::string_view utf8, const TextStyle& style, TextMetrics& metrics, TextLayout& out) {
    out.text.assign(utf8);
    out.pixelSize = style.pixelSize;
    out.wrapWidth = style.wrapWidth;
    out.sizeTagScale = style.sizeTagScale;
    out.richText = style.richText;
    out.pieces.clear();
    out.lines.clear();
    out.size = glm::vec2(0);

    std::vector<TextRun> runs;
    // Runs must view this copy, not the argument: the pointer difference taken below becomes each
    // piece's byte offset.
    const std::string_view text(out.text);
    if (style.richText) parseRichText(text, style.pixelSize, style.sizeTagScale, runs);
    else splitPlainText(text, style.pixelSize, runs);

    out.lines.push_back(TextLine{});
    float x = 0;
    auto newLine = [&] {
        out.lines.back().width = x;
        out.lines.push_back(TextLine{});
        x = 0;
    };
    auto noteHeight = [&](float size) {
        TextLine& line = out.lines.back();
        line.height = std::max(line.height, metrics.lineHeight(size));
        line.ascent = std::max(line.ascent, metrics.ascent(size));
    };
    // Gives a line the base style's height even when it holds no text, so empty text still
    // measures one line high.
    noteHeight(style.pixelSize);

    for (const TextRun& run : runs) {
        if (run.breakBefore) {
            newLine();
            noteHeight(style.pixelSize);
        }
        noteHeight(run.pixelSize);
        const auto base = uint32_t(run.text.data() - text.data());
        auto openPiece = [&](size_t at) {
            TextPiece p;
            p.begin = p.end = base + uint32_t(at);
            p.x = x;
            p.pixelSize = run.pixelSize;
            p.ascent = metrics.ascent(run.pixelSize);
            p.color = run.color;
            p.hasColor = run.hasColor;
            p.line = uint32_t(out.lines.size() - 1);
            out.pieces.push_back(p);
        };
        openPiece(0);
        size_t i = 0;
        while (i < run.text.size()) {
            size_t visibleEnd = 0;
            const size_t end = nextUnit(run.text, i, visibleEnd);
            TextPiece& piece = out.pieces.back();
            const float startX = piece.x;
            // Measures from the piece's start instead of adding up unit widths, since a font's
            // width for a whole string can differ from the sum of its parts.
            const std::string_view sofar = run.text.substr(piece.begin - base, visibleEnd - (piece.begin - base));
            const float visibleWidth = metrics.width(sofar, run.pixelSize);
            if (style.wrapWidth > 0 && startX + visibleWidth > style.wrapWidth && x > 0 && visibleEnd > i) {
                // The unit does not fit: it starts the next line.
                piece.width = metrics.width(run.text.substr(piece.begin - base, i - (piece.begin - base)), run.pixelSize);
                if (piece.end == piece.begin) out.pieces.pop_back();
                newLine();
                noteHeight(style.pixelSize);
                noteHeight(run.pixelSize);
                // This may reallocate the pieces, so the piece reference must not be used
                // afterwards; the next pass fetches it again.
                openPiece(i);
                continue;
            }
            piece.end = base + uint32_t(end);
            piece.width = metrics.width(run.text.substr(piece.begin - base, end - (piece.begin - base)), run.pixelSize);
            x = piece.x + piece.width;
            i = end;
        }
        if (out.pieces.back().end == out.pieces.back().begin) out.pieces.pop_back();
    }
    out.lines.back().width = x;

    // Tops can only be stacked now, because a later, larger run may still raise its line's height.
    float top = 0;
    for (TextLine& line : out.lines) {
        line.top = top;
        top += line.height;
        out.size.x = std::max(out.size.x, line.width);
    }
    out.size.y = top;
}

namespace {

// Equal keys only suggest a match; sameShape decides. A new style field that affects layout must
// be compared there too, or text would get another style's layout.
uint64_t layoutKey(std::string_view utf8, const TextStyle& s) {
    uint64_t h = std::hash<std::string_view>{}(utf8);
    auto mix = [&h](float f) {
        uint32_t bits;
        static_assert(sizeof bits == sizeof f);
        std::memcpy(&bits, &f, sizeof bits);
        h ^= bits + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2);
    };
    mix(s.pixelSize);
    mix(s.wrapWidth);
    mix(s.sizeTagScale);
    mix(s.richText ? 1.0f : 0.0f);
    return h;
}

bool sameShape(const TextLayout& l, std::string_view utf8, const TextStyle& s) {
    return l.pixelSize == s.pixelSize && l.wrapWidth == s.wrapWidth && l.sizeTagScale == s.sizeTagScale &&
           l.richText == s.richText && l.text == utf8;
}

}  // namespace

// The reference lasts until a later miss evicts the entry or the cache is cleared. Rehashing does
// not move the layout, as the map holds only a pointer to it.
TextLayout& TextLayoutCache::get(std::string_view utf8, const TextStyle& style, TextMetrics& metrics) {
    ++clock_;
    const uint64_t key = layoutKey(utf8, style);
    auto [first, last] = entries_.equal_range(key);
    for (auto it = first; it != last; ++it)
        if (sameShape(*it->second, utf8, style)) {
            it->second->lastUsed = clock_;
            return *it->second;
        }
    // Loops because the capacity may have been lowered since the last miss. Even with capacity 0
    // the new layout is stored, after all others are dropped.
    while (!entries_.empty() && entries_.size() >= capacity_) {
        auto oldest = entries_.begin();
        for (auto it = entries_.begin(); it != entries_.end(); ++it)
            if (it->second->lastUsed < oldest->second->lastUsed) oldest = it;
        // Must run before the erase, while the pieces still hold their texture pointers.
        if (onEvict) onEvict(*oldest->second);
        entries_.erase(oldest);
    }
    auto layout = std::make_unique<TextLayout>();
    layoutText(utf8, style, metrics, *layout);
    layout->lastUsed = clock_;
    return *entries_.emplace(key, std::move(layout))->second;
}

// Also runs from the destructor, so whatever onEvict uses must still be alive then.
void TextLayoutCache::clear() {
    if (onEvict)
        for (auto& [key, layout] : entries_) onEvict(*layout);
    entries_.clear();
}

}  // namespace eng
