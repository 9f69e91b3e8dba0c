#include "engine/ui/UIHyperText.h"
#include "engine/host/EngineContext.h"

#include <algorithm>
#include <cstdio>

#include "engine/io/Utf8.h"
#include "engine/reflect/Reflect.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextLayout.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UISystem.h"

namespace eng {

TRICKDOOR_REFLECT(UIHyperText) { t.base<UIText>(); }

namespace {

// Byte offset of the n-th character (the end when there are fewer).
size_t byteOfChar(std::string_view s, size_t n) {
    size_t i = 0;
    while (n-- > 0 && i < s.size()) i += utf8::decode(s, i).length;
    return i;
}

size_t charOfByte(std::string_view s, size_t byte) {
    // Counts the characters that start before the given byte.
    size_t n = 0;
    for (size_t i = 0; i < byte && i < s.size(); i += utf8::decode(s, i).length) ++n;
    return n;
}

// East Asian scripts break between any two characters.
bool breaksAnywhere(uint32_t cp) { return cp >= 0x2E80; }

std::string hexColor(glm::vec4 c) {
    // Adding 0.5 rounds to nearest: 0.5 becomes 127.5, then 128, written as 80. The clamp keeps
    // each channel to two digits.
    const auto byte = [](float v) { return int(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
    char buf[16];
    std::snprintf(buf, sizeof buf, "#%02x%02x%02x%02x", byte(c.r), byte(c.g), byte(c.b), byte(c.a));
    return buf;
}

UIDrawContext contextOf(const UIHyperText& label, Renderer& r) {
    UIDrawContext ctx;
    if (const Canvas* c = label.gameObject().GetComponentInParent<Canvas>()) ctx = label.engine().ui.drawContext(*c, r);
    return ctx;
}

}  // namespace

int UIHyperText::AddLink(std::string_view phrase, std::function<void()> onTap, std::optional<glm::vec4> color) {
    // The returned index is the link's position in links_, so it holds only until RemoveLinks.
    if (phrase.empty() || !onTap) return -1;
    links_.push_back(Link{std::string(phrase), 0, 0, std::move(onTap), color});
    return int(links_.size()) - 1;
}

int UIHyperText::AddLink(size_t start, size_t end, std::function<void()> onTap, std::optional<glm::vec4> color) {
    if (end <= start || !onTap) return -1;
    links_.push_back(Link{{}, start, end, std::move(onTap), color});
    return int(links_.size()) - 1;
}

void UIHyperText::RemoveLinks() { links_.clear(); }

std::optional<std::pair<size_t, size_t>> UIHyperText::byteRange(const Link& link) const {
    if (!link.phrase.empty()) {
        // Searched anew on each call, so the link follows changes to the text; only the first
        // occurrence is linked.
        const size_t at = text.find(link.phrase);
        if (at == std::string::npos) return std::nullopt;
        return std::make_pair(at, at + link.phrase.size());
    }
    // Positions past the end clamp to it, so a range wholly outside the text comes out empty and
    // yields nothing.
    const size_t b = byteOfChar(text, link.start), e = byteOfChar(text, link.end);
    if (b >= e) return std::nullopt;
    return std::make_pair(b, e);
}

std::optional<std::pair<size_t, size_t>> UIHyperText::linkRange(int link) const {
    if (link < 0 || size_t(link) >= links_.size()) return std::nullopt;
    const auto bytes = byteRange(links_[size_t(link)]);
    if (!bytes) return std::nullopt;
    return std::make_pair(charOfByte(text, bytes->first), charOfByte(text, bytes->second));
}

std::vector<UIHyperText::Line> UIHyperText::layout(Renderer& r, const UIDrawContext& ctx, float& lineHeight) const {
    // Lines are broken at the rest size; their places on the output are scaled like the element.
    TextStyle style = styleFor(ctx);
    const float wrapPx = style.wrapWidth;
    const glm::vec2 k = style.drawScale;
    style.richText = false;
    style.wrapWidth = 0;
    style.align = TextAlign::Left;
    lineHeight = r.measureText("Ag", style).y;
    if (lineHeight <= 0) lineHeight = style.pixelSize * 1.2f;
    const UIRect rect = worldRect();
    const std::string_view s = text;
    const auto width = [&](size_t b, size_t e) { return b < e ? r.measureText(s.substr(b, e - b), style).x : 0.0f; };

    std::vector<Line> lines;
    size_t paragraph = 0;
    while (paragraph <= s.size()) {
        size_t paragraphEnd = s.find('\n', paragraph);
        if (paragraphEnd == std::string_view::npos) paragraphEnd = s.size();
        size_t start = paragraph;
        size_t lastBreak = start;
        size_t i = start;
        uint32_t prev = 0;  // the character before i on this line (0 at its start)
        // A line may break before i after a space, or between CJK characters, but never before a
        // closing mark or after an opening one (the same rules as every other text).
        const auto breakBefore = [&](uint32_t cp) {
            if (prev == 0 || cp == ' ') return false;
            if (prev == ' ') return true;
            if (noLineStart(cp) || noLineEnd(prev)) return false;
            return breaksAnywhere(cp) || breaksAnywhere(prev);
        };
        while (i < paragraphEnd) {
            const utf8::Decoded d = utf8::decode(s, i);
            const size_t next = i + d.length;
            const uint32_t cp = d.codePoint;
            const bool breakHere = breakBefore(cp);
            // A space may hang past the edge; only visible characters overflow.
            if (wrapPx > 0 && i > start && cp != ' ' && width(start, next) > wrapPx) {
                size_t cut = breakHere ? i : lastBreak > start ? lastBreak : i;
                lines.push_back(Line{start, cut, {}, 0});
                start = cut;
                while (start < paragraphEnd && s[start] == ' ') ++start;  // no leading space on the new line
                lastBreak = start;
                i = start;
                prev = 0;
                continue;
            }
            if (breakHere) lastBreak = i;
            prev = cp;
            i = next;
        }
        lines.push_back(Line{start, paragraphEnd, {}, 0});
        paragraph = paragraphEnd + 1;
    }

    const glm::vec2 topLeft = ctx.toPixel({rect.min.x, rect.max.y});
    const glm::vec2 bottomRight = ctx.toPixel({rect.max.x, rect.min.y});
    lineHeight *= k.y;
    const float block = lineHeight * float(lines.size());
    float y = row() == 0 ? topLeft.y : row() == 1 ? (topLeft.y + bottomRight.y - block) * 0.5f : bottomRight.y - block;
    for (Line& line : lines) {
        line.width = width(line.begin, line.end) * k.x;
        const float x = column() == 0 ? topLeft.x : column() == 1 ? (topLeft.x + bottomRight.x - line.width) * 0.5f : bottomRight.x - line.width;
        line.origin = {x, y};
        y += lineHeight;
    }
    return lines;
}

std::vector<UIRect> UIHyperText::areas(const Link& link, Renderer& r, const UIDrawContext& ctx) const {
    std::vector<UIRect> out;
    const auto range = byteRange(link);
    if (!range) return out;
    float lineHeight = 0;
    const std::vector<Line> lines = layout(r, ctx, lineHeight);
    TextStyle style = styleFor(ctx);
    style.richText = false;
    style.wrapWidth = 0;
    const std::string_view s = text;
    for (const Line& line : lines) {
        const size_t b = std::max(range->first, line.begin), e = std::min(range->second, line.end);
        if (b >= e) continue;
        const float kx = style.drawScale.x;
        const float x0 = line.origin.x + (b > line.begin ? r.measureText(s.substr(line.begin, b - line.begin), style).x * kx : 0.0f);
        const float x1 = line.origin.x + r.measureText(s.substr(line.begin, e - line.begin), style).x * kx;
        out.push_back(UIRect{ctx.toCanvas({x0, line.origin.y + lineHeight}), ctx.toCanvas({x1, line.origin.y})});
    }
    return out;
}

std::vector<UIRect> UIHyperText::linkAreas(int link) const {
    if (link < 0 || size_t(link) >= links_.size()) return {};
    Renderer& r = engine().ui.renderer();
    return areas(links_[size_t(link)], r, contextOf(*this, r));
}

int UIHyperText::linkAt(glm::vec2 canvasPoint) const {
    Renderer& r = engine().ui.renderer();
    const UIDrawContext ctx = contextOf(*this, r);
    for (size_t i = 0; i < links_.size(); ++i)
        for (const UIRect& area : areas(links_[i], r, ctx))
            if (area.contains(canvasPoint)) return int(i);
    return -1;
}

void UIHyperText::draw(Renderer& r, const UIDrawContext& ctx) {
    if (text.empty()) return;
    TextStyle style = styleFor(ctx);
    // A fully transparent label draws nothing, coloured links included.
    if (style.color.a <= 0.0f) return;
    style.wrapWidth = 0;
    style.align = TextAlign::Left;
    float lineHeight = 0;
    const std::vector<Line> lines = layout(r, ctx, lineHeight);
    std::vector<std::pair<std::pair<size_t, size_t>, std::string>> coloured;
    for (const Link& link : links_)
        if (link.color)
            if (auto range = byteRange(link)) coloured.push_back({*range, hexColor(*link.color * glm::vec4(1, 1, 1, ctx.alpha))});
    // The loop below builds each line from left to right and needs the ranges ordered by start.
    std::sort(coloured.begin(), coloured.end());
    const std::string_view s = text;
    for (const Line& line : lines) {
        std::string out;
        size_t at = line.begin;
        for (const auto& [range, hex] : coloured) {
            // Starting no earlier than at gives an overlap to the earlier range: 0-5 and 3-8 are
            // drawn as 0-5 and 5-8.
            const size_t b = std::max(range.first, at), e = std::min(range.second, line.end);
            if (b >= e) continue;
            out.append(s.substr(at, b - at));
            // Tags open and close within the line because each line is a separate drawText call.
            out += "<color=" + hex + ">";
            out.append(s.substr(b, e - b));
            out += "</color>";
            at = e;
        }
        out.append(s.substr(at, line.end - at));
        if (out.empty()) continue;
        TextStyle lineStyle = style;
        // The inserted tags need rich text even when the label itself has it off.
        lineStyle.richText = richText || !coloured.empty();
        r.drawText(out, line.origin, lineStyle);
    }
}

void UIHyperText::OnPointerClick(const PointerEventData& data) {
    // Press and release must fall on the same link, so sliding from one link to another triggers
    // neither.
    const int pressed = linkAt(data.pressPosition);
    if (pressed < 0 || linkAt(data.position) != pressed) return;
    std::function<void()> call = links_[size_t(pressed)].onTap;  // the callback may change the links
    call();
}

}  // namespace eng
