#pragma once
// Something drawn on a canvas inside its RectTransform; the base of images and texts.
#include <glm/glm.hpp>

#include "engine/scene/Component.h"
#include "engine/ui/RectTransform.h"

namespace eng {

class Renderer;

// How canvas units become output pixels while one canvas is drawn.
struct UIDrawContext {
    float pixelsPerUnit = 1.0f;
    float canvasHeight = 0.0f;  // canvas units
    float alpha = 1.0f;         // from canvas groups
    glm::vec2 toPixel(glm::vec2 p) const { return glm::vec2(p.x * pixelsPerUnit, (canvasHeight - p.y) * pixelsPerUnit); }
    glm::vec2 toCanvas(glm::vec2 px) const { return glm::vec2(px.x / pixelsPerUnit, canvasHeight - px.y / pixelsPerUnit); }
};

class UIGraphic : public Component {
public:
    glm::vec4 color{1.0f};
    bool raycastTarget = true;

    float alpha() const { return color.a; }
    void setAlpha(float a) { color.a = a; }
    // Multiplies the colour when drawn; buttons set it for their pressed and disabled looks.
    void setTint(glm::vec4 t) { tint_ = t; }
    glm::vec4 tint() const { return tint_; }
    glm::vec4 drawColor(const UIDrawContext& ctx) const {
        glm::vec4 c = color * tint_;
        c.a *= ctx.alpha;
        return c;
    }

    RectTransform* rectTransform() const { return GetComponent<RectTransform>(); }
    UIRect worldRect() const;
    // Whether a canvas point hits this graphic (its rectangle by default).
    virtual bool raycast(glm::vec2 canvasPoint) const { return worldRect().contains(canvasPoint); }
    virtual void draw(Renderer& renderer, const UIDrawContext& ctx) = 0;

private:
    glm::vec4 tint_{1.0f};
};

}  // namespace eng
