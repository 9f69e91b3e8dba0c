#include "engine/ui/UIText.h"
#include "engine/host/EngineContext.h"

#include "engine/reflect/Reflect.h"
#include "engine/render/TextAlignNames.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UISystem.h"

namespace eng {

TRICKDOOR_REFLECT(UIText) {
    t.base<UIGraphic>();
    t.field("text", &UIText::text);
    t.field("fontSize", &UIText::fontSize);
    t.field("alignment", &UIText::alignment);
    t.field("richText", &UIText::richText);
    t.field("wrap", &UIText::wrap);
}

TextStyle UIText::styleFor(const UIDrawContext& ctx) const {
    TextStyle s;
    s.pixelSize = fontSize * ctx.pixelsPerUnit;
    s.color = drawColor(ctx);
    s.align = column() == 0 ? TextAlign::Left : column() == 1 ? TextAlign::Center : TextAlign::Right;
    const RectTransform::Layout layout = RectTransform::layoutOf(gameObject());
    s.wrapWidth = wrap ? layout.localSize.x * ctx.pixelsPerUnit : 0.0f;
    s.richText = richText;
    s.sizeTagScale = ctx.pixelsPerUnit;  // <size=N> is in canvas units, like fontSize
    s.drawScale = glm::abs(layout.scale);  // a mirrored element's text still reads the right way round
    return s;
}

glm::vec2 UIText::preferredSize() const {
    UIDrawContext ctx;
    Renderer& r = engine().ui.renderer();
    if (const Canvas* c = gameObject().GetComponentInParent<Canvas>()) ctx = engine().ui.drawContext(*c, r);
    ctx.alpha = 1.0f;
    return r.measureText(text, styleFor(ctx)) / ctx.pixelsPerUnit;
}

void UIText::draw(Renderer& r, const UIDrawContext& ctx) {
    if (text.empty()) return;
    const TextStyle style = styleFor(ctx);
    if (style.color.a <= 0.0f || !(style.drawScale.x > 0 && style.drawScale.y > 0)) return;
    const UIRect rect = worldRect();
    const glm::vec2 topLeft = ctx.toPixel({rect.min.x, rect.max.y});
    const glm::vec2 bottomRight = ctx.toPixel({rect.max.x, rect.min.y});
    const float height = r.measureText(text, style).y * style.drawScale.y;
    glm::vec2 origin;
    origin.x = column() == 0 ? topLeft.x : column() == 1 ? (topLeft.x + bottomRight.x) * 0.5f : bottomRight.x;
    origin.y = row() == 0 ? topLeft.y : row() == 1 ? (topLeft.y + bottomRight.y - height) * 0.5f : bottomRight.y - height;
    r.drawText(text, origin, style);
}

}  // namespace eng
