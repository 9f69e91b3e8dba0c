/*
 * Cuts a text into styled runs that are views into the caller's characters, so that text must
 * outlive the runs. parseRichText scans for tags and keeps the open sizes and colours on two
 * stacks; a valid tag closes the literal segment before it and changes the style for what follows.
 * A rejected tag closes nothing and stays part of its segment. Both parsers pass their segments to
 * emitText, which handles the line breaks.
 */
#include "engine/render/RichText.h"

#include <charconv>
#include <cstdlib>
#include <string>

namespace eng {

namespace {

struct NamedColor {
    const char* name;
    uint32_t rgba;
};
// The names designers know from other engines' rich text.
constexpr NamedColor kNamedColors[] = {
    {"aqua", 0x00ffffff},    {"black", 0x000000ff},     {"blue", 0x0000ffff},   {"brown", 0xa52a2aff},
    {"cyan", 0x00ffffff},    {"darkblue", 0x0000a0ff},  {"fuchsia", 0xff00ffff}, {"green", 0x008000ff},
    {"grey", 0x808080ff},    {"gray", 0x808080ff},      {"lightblue", 0xadd8e6ff}, {"lime", 0x00ff00ff},
    {"magenta", 0xff00ffff}, {"maroon", 0x800000ff},    {"navy", 0x000080ff},   {"olive", 0x808000ff},
    {"orange", 0xffa500ff},  {"purple", 0x800080ff},    {"red", 0xff0000ff},    {"silver", 0xc0c0c0ff},
    {"teal", 0x008080ff},    {"white", 0xffffffff},     {"yellow", 0xffff00ff},
};

// Red is the top byte and alpha the lowest: 0xffa500ff gives 1, about 0.647, 0 and 1.
glm::vec4 fromRgba(uint32_t v) {
    return glm::vec4(float((v >> 24) & 0xff), float((v >> 16) & 0xff), float((v >> 8) & 0xff), float(v & 0xff)) / 255.0f;
}

bool equalsIgnoreCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        char x = a[i], y = b[i];
        if (x >= 'A' && x <= 'Z') x = char(x - 'A' + 'a');
        if (y >= 'A' && y <= 'Z') y = char(y - 'A' + 'a');
        if (x != y) return false;
    }
    return true;
}

std::string_view unquote(std::string_view v) {
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front()) return v.substr(1, v.size() - 2);
    return v;
}

bool parseSize(std::string_view v, float& out) {
    v = unquote(v);
    if (v.empty()) return false;
    // std::from_chars for float is in libstdc++ 11+, but strtof keeps this portable.
    std::string buffer(v);
    char* end = nullptr;
    const float f = std::strtof(buffer.c_str(), &end);
    // The number must fill the whole value, so "12px" fails. Writing !(f > 0) also refuses NaN,
    // which f <= 0 would let through.
    if (end != buffer.c_str() + buffer.size() || !(f > 0) || f > 4096) return false;
    out = f;
    return true;
}

// Serves as the running style and as a stack entry; an entry on the size stack has no meaningful
// colour, and one on the colour stack no meaningful size.
struct Style {
    float size;
    glm::vec4 color;
    bool hasColor;
};

// Emits `text` as runs, splitting at line breaks.
void emitText(std::string_view text, const Style& st, bool& pendingBreak, std::vector<TextRun>& out) {
    size_t start = 0;
    while (true) {
        const size_t nl = text.find('\n', start);
        std::string_view piece = text.substr(start, nl == std::string_view::npos ? std::string_view::npos : nl - start);
        if (!piece.empty() && piece.back() == '\r') piece.remove_suffix(1);
        // An empty piece after a newline still makes a run: "a\n\nb" gives "a", an empty run and
        // "b", the last two with breakBefore. A segment ending in a newline leaves such an empty
        // run too, so pendingBreak is false again on return.
        if (!piece.empty() || pendingBreak) {
            // Joining with the previous run keeps literal '<' pieces in one run when the style is the same.
            if (!pendingBreak && !out.empty() && out.back().pixelSize == st.size && out.back().hasColor == st.hasColor &&
                out.back().color == st.color && out.back().text.data() + out.back().text.size() == piece.data()) {
                out.back().text = std::string_view(out.back().text.data(), out.back().text.size() + piece.size());
            } else {
                out.push_back(TextRun{piece, st.size, st.color, st.hasColor, pendingBreak});
            }
            pendingBreak = false;
        }
        if (nl == std::string_view::npos) break;
        pendingBreak = true;
        start = nl + 1;
    }
}

}  // namespace

bool parseColor(std::string_view text, glm::vec4& out) {
    text = unquote(text);
    if (!text.empty() && text[0] == '#') {
        const std::string_view hex = text.substr(1);
        if (hex.size() != 6 && hex.size() != 8) return false;
        uint32_t v = 0;
        auto [p, ec] = std::from_chars(hex.data(), hex.data() + hex.size(), v, 16);
        // from_chars stops at the first character that is not a hex digit, so the end check
        // refuses "#12345g".
        if (ec != std::errc() || p != hex.data() + hex.size()) return false;
        // Six digits carry no alpha: ff8000 becomes ff8000ff, fully opaque.
        if (hex.size() == 6) v = (v << 8) | 0xffu;
        out = fromRgba(v);
        return true;
    }
    for (const NamedColor& c : kNamedColors)
        if (equalsIgnoreCase(text, c.name)) {
            out = fromRgba(c.rgba);
            return true;
        }
    return false;
}

void splitPlainText(std::string_view text, float pixelSize, std::vector<TextRun>& out) {
    out.clear();
    bool pendingBreak = false;
    emitText(text, Style{pixelSize, glm::vec4(1), false}, pendingBreak, out);
}

void parseRichText(std::string_view text, float basePixelSize, float sizeTagScale, std::vector<TextRun>& out) {
    out.clear();
    // Separate stacks let the two kinds close in any order: after <size=40><color=red></size> the
    // size is back to the base while red still applies.
    std::vector<Style> sizeStack, colorStack;  // the innermost open tag of each kind wins
    Style current{basePixelSize, glm::vec4(1), false};
    bool pendingBreak = false;
    auto refresh = [&] {
        current.size = sizeStack.empty() ? basePixelSize : sizeStack.back().size;
        current.hasColor = !colorStack.empty();
        current.color = colorStack.empty() ? glm::vec4(1) : colorStack.back().color;
    };

    size_t pos = 0;
    size_t literalStart = 0;
    while (pos < text.size()) {
        const size_t lt = text.find('<', pos);
        if (lt == std::string_view::npos) break;
        const size_t gt = text.find('>', lt + 1);
        if (gt == std::string_view::npos) break;  // unterminated: the rest is literal
        // A '<' inside the candidate means the first one was literal.
        const size_t innerLt = text.find('<', lt + 1);
        // In "1 < 2 <size=20>" the first '<' pairs with the tag's '>', so the scan restarts at the
        // second '<'. literalStart does not move, which keeps the skipped text.
        if (innerLt != std::string_view::npos && innerLt < gt) {
            pos = innerLt;
            continue;
        }
        const std::string_view tag = text.substr(lt + 1, gt - lt - 1);
        bool known = false;
        if (tag.size() > 5 && equalsIgnoreCase(tag.substr(0, 5), "size=")) {
            float size = 0;
            if (parseSize(tag.substr(5), size)) {
                // With a scale of 1.5, <size=20> gives 30 pixels. Nested sizes replace the outer
                // one rather than multiply it, and basePixelSize is not scaled.
                sizeStack.push_back(Style{size * sizeTagScale, {}, false});
                known = true;
            }
        } else if (tag.size() > 6 && equalsIgnoreCase(tag.substr(0, 6), "color=")) {
            glm::vec4 c;
            if (parseColor(tag.substr(6), c)) {
                colorStack.push_back(Style{0, c, true});
                known = true;
            }
        } else if (equalsIgnoreCase(tag, "/size")) {
            if (!sizeStack.empty()) {
                sizeStack.pop_back();
                known = true;
            }
        } else if (equalsIgnoreCase(tag, "/color")) {
            if (!colorStack.empty()) {
                colorStack.pop_back();
                known = true;
            }
        }
        if (known) {
            // Must run before refresh, because this text still has the style from before the tag.
            // Between two adjoining tags the segment is empty and adds no run.
            emitText(text.substr(literalStart, lt - literalStart), current, pendingBreak, out);
            refresh();
            literalStart = gt + 1;
        }
        pos = gt + 1;
    }
    // Also takes the rest after either break out of the loop. Tags still open here need no
    // closing.
    emitText(text.substr(literalStart), current, pendingBreak, out);
}

}  // namespace eng
