#include "engine/ui/UIImage.h"
#include "engine/host/EngineContext.h"

#include <algorithm>

#include "engine/reflect/Reflect.h"
#include "engine/render/Renderer.h"
#include "engine/ui/UISystem.h"

TRICKDOOR_ENUM_NAMES(eng::ImageType, {"Simple", 0}, {"Sliced", 1}, {"Filled", 2});

namespace eng {

TRICKDOOR_REFLECT(UIImage) {
    t.base<UIGraphic>();
    t.field("sprite", &UIImage::sprite);
    t.field("type", &UIImage::type);
    // "type" names the component in level data, so data files set the image type by this name.
    t.field("imageType", &UIImage::type);
    t.field("border", &UIImage::border);
    t.field("fillAmount", &UIImage::fillAmount);
    t.field("fillOrigin", &UIImage::fillOrigin);
    t.field("preserveAspect", &UIImage::preserveAspect);
    t.operation("SetNativeSize", &UIImage::SetNativeSize);
}

namespace {
void quad(Renderer& r, TextureRef tex, glm::vec2 p0, glm::vec2 p1, glm::vec2 uv0, glm::vec2 uv1, glm::vec4 color) {
    // Lets callers pass slices without checking them: a zero fill or a border of no width gives an
    // empty piece, which is dropped here.
    if (p1.x <= p0.x || p1.y <= p0.y) return;
    const QuadVertex corners[4] = {
        {{p0.x, p0.y}, {uv0.x, uv0.y}}, {{p1.x, p0.y}, {uv1.x, uv0.y}},
        {{p1.x, p1.y}, {uv1.x, uv1.y}}, {{p0.x, p1.y}, {uv0.x, uv1.y}},
    };
    r.drawQuad(tex, corners, color);
}
}  // namespace

glm::vec2 UIImage::nativeSize() const {
    if (shownSprite().empty()) return glm::vec2(0);
    Renderer& r = engine().ui.renderer();
    const TextureRef tex = r.texture(shownSprite());
    return tex ? glm::vec2(r.textureSize(tex)) : glm::vec2(0);
}

void UIImage::SetNativeSize() {
    const glm::vec2 size = nativeSize();
    // Without a usable picture the size is zero, and the rectangle keeps the size it has instead
    // of collapsing.
    if (RectTransform* rt = rectTransform(); rt && size.x > 0 && size.y > 0) rt->setSize(size);
}

void UIImage::draw(Renderer& r, const UIDrawContext& ctx) {
    const glm::vec4 c = drawColor(ctx);
    if (c.a <= 0.0f) return;
    const RectTransform::Layout layout = RectTransform::layoutOf(gameObject());
    const UIRect rect = layout.world;
    // Output pixels, top-left and bottom-right.
    glm::vec2 p0 = ctx.toPixel({rect.min.x, rect.max.y});
    glm::vec2 p1 = ctx.toPixel({rect.max.x, rect.min.y});

    if (shownSprite().empty()) {
        if (type == ImageType::Filled) {
            const float f = std::clamp(fillAmount, 0.0f, 1.0f);
            if (fillOrigin == 1) p0.x = p1.x - (p1.x - p0.x) * f;
            else p1.x = p0.x + (p1.x - p0.x) * f;
        }
        if (p1.x <= p0.x || p1.y <= p0.y) return;
        const glm::vec2 corners[4] = {p0, {p1.x, p0.y}, p1, {p0.x, p1.y}};
        r.fillQuad(corners, c);
        return;
    }
    const TextureRef tex = r.texture(shownSprite());
    if (!tex) return;
    const glm::vec2 texSize(r.textureSize(tex));

    if (preserveAspect && type != ImageType::Sliced && texSize.x > 0 && texSize.y > 0) {
        const glm::vec2 box = p1 - p0;
        const float s = std::min(box.x / texSize.x, box.y / texSize.y);
        const glm::vec2 fit = texSize * s;
        p0 += (box - fit) * 0.5f;
        p1 = p0 + fit;
    }

    if (type == ImageType::Filled) {
        const float f = std::clamp(fillAmount, 0.0f, 1.0f);
        if (fillOrigin == 1) {
            p0.x = p1.x - (p1.x - p0.x) * f;
            quad(r, tex, p0, p1, {1 - f, 0}, {1, 1}, c);
        } else {
            p1.x = p0.x + (p1.x - p0.x) * f;
            quad(r, tex, p0, p1, {0, 0}, {f, 1}, c);
        }
        return;
    }
    if (type == ImageType::Sliced && texSize.x > 0 && texSize.y > 0 && border != glm::vec4(0)) {
        // Border insets in picture pixels are reference pixels on the canvas at the element's rest
        // size, and scale with it (a dialog shrunk to fit keeps its frame's proportions).
        const glm::vec2 k = glm::abs(layout.scale) * ctx.pixelsPerUnit;
        float left = border.x * k.x, top = border.y * k.y;
        float right = border.z * k.x, bottom = border.w * k.y;
        const float w = p1.x - p0.x, h = p1.y - p0.y;
        if (left + right > w && left + right > 0) { const float k = w / (left + right); left *= k; right *= k; }
        if (top + bottom > h && top + bottom > 0) { const float k = h / (top + bottom); top *= k; bottom *= k; }
        const float xs[4] = {p0.x, p0.x + left, p1.x - right, p1.x};
        const float ys[4] = {p0.y, p0.y + top, p1.y - bottom, p1.y};
        const float us[4] = {0, border.x / texSize.x, 1 - border.z / texSize.x, 1};
        const float vs[4] = {0, border.y / texSize.y, 1 - border.w / texSize.y, 1};
        for (int row = 0; row < 3; ++row)
            for (int col = 0; col < 3; ++col)
                quad(r, tex, {xs[col], ys[row]}, {xs[col + 1], ys[row + 1]}, {us[col], vs[row]}, {us[col + 1], vs[row + 1]}, c);
        return;
    }
    quad(r, tex, p0, p1, {0, 0}, {1, 1}, c);
}

}  // namespace eng
