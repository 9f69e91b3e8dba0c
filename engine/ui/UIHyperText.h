#pragma once
// A text label with tappable phrases. A phrase link finds the first occurrence of its phrase in
// the current text every time the text is laid out (so it follows text changes); a range link
// covers fixed characters [start, end). A tap (press and release on the same link) calls it back.
// The label lays out its lines itself so that it knows where every character is drawn.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/ui/PointerEvents.h"
#include "engine/ui/UIText.h"

namespace eng {

class UIHyperText : public UIText, public IPointerHandler {
public:
    // -1 when the phrase is empty or there is no callback (no link is made). A phrase absent from
    // the text makes a link that has no area until the text contains it.
    int AddLink(std::string_view phrase, std::function<void()> onTap, std::optional<glm::vec4> color = std::nullopt);
    int AddLink(size_t start, size_t end, std::function<void()> onTap, std::optional<glm::vec4> color = std::nullopt);
    void RemoveLinks();
    size_t linkCount() const { return links_.size(); }

    // Characters [start, end) a link covers in the current text; nothing when its phrase is absent.
    std::optional<std::pair<size_t, size_t>> linkRange(int link) const;
    // Areas (canvas units) of a link's laid-out characters, one per line it spans.
    std::vector<UIRect> linkAreas(int link) const;
    // Link under a canvas point, or -1.
    int linkAt(glm::vec2 canvasPoint) const;

    void draw(Renderer& renderer, const UIDrawContext& ctx) override;
    void OnPointerClick(const PointerEventData& data) override;

private:
    struct Link {
        std::string phrase;  // empty for a range link
        size_t start = 0, end = 0;
        std::function<void()> onTap;
        std::optional<glm::vec4> color;
    };
    struct Line {
        size_t begin, end;  // bytes of the text
        glm::vec2 origin;   // output pixels, top-left of the line
        float width;        // output pixels, as drawn (the element's scale applied)
    };
    // The lines as drawn; `lineHeight` is set to the drawn height of one.
    std::vector<Line> layout(Renderer& r, const UIDrawContext& ctx, float& lineHeight) const;
    std::optional<std::pair<size_t, size_t>> byteRange(const Link& link) const;
    std::vector<UIRect> areas(const Link& link, Renderer& r, const UIDrawContext& ctx) const;
    std::vector<Link> links_;
};

}  // namespace eng
