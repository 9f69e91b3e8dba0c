#pragma once
// A UTF-8 text label laid out in its rectangle. With richText, <size=N> and <color=...> tags are
// honoured by the renderer. Font size is in canvas units.
#include <string>

#include "engine/render/Renderer.h"
#include "engine/render/TextAnchor.h"
#include "engine/ui/UIGraphic.h"

namespace eng {

class UIText : public UIGraphic {
public:
    std::string text;
    float fontSize = 32.0f;
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool richText = true;
    bool wrap = true;  // break lines at the rectangle's width

    // Style for drawing at the given canvas scale: laid out at the element's rest size (its
    // rectangle before any scale), drawn with the element's scale on the canvas.
    TextStyle styleFor(const UIDrawContext& ctx) const;
    // Size the text takes at rest (the element's own units, before its scale).
    glm::vec2 preferredSize() const;

    void draw(Renderer& renderer, const UIDrawContext& ctx) override;

protected:
    int column() const { return int(alignment) % 3; }  // 0 left, 1 centre, 2 right
    int row() const { return int(alignment) / 3; }     // 0 upper, 1 middle, 2 lower
};

}  // namespace eng
