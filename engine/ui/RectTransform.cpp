#include "engine/ui/RectTransform.h"
#include "engine/host/EngineContext.h"

#include "engine/input/Input.h"
#include "engine/reflect/Reflect.h"
#include "engine/ui/Canvas.h"
#include "engine/scene/World.h"

namespace eng {

TRICKDOOR_REFLECT(RectTransform) {
    t.field("anchorMin", &RectTransform::anchorMin);
    t.field("anchorMax", &RectTransform::anchorMax);
    t.field("pivot", &RectTransform::pivot);
    t.field("anchoredPosition", &RectTransform::anchoredPosition);
    t.field("sizeDelta", &RectTransform::sizeDelta);
}

namespace {
Canvas* rootCanvasOn(const GameObject& o) {
    // A canvas nested under another enabled one gives null and is laid out like an ordinary
    // element.
    Canvas* c = o.GetComponent<Canvas>();
    return c && c->enabled() && c->isRootCanvas() ? c : nullptr;
}
}  // namespace

RectTransform::Layout RectTransform::layoutOf(const GameObject& object) {
    if (Canvas* c = rootCanvasOn(object)) {
        const glm::vec2 s = c->size();
        return Layout{UIRect{{0, 0}, s}, s, {1, 1}, {0, 0}};
    }
    if (const RectTransform* rt = object.GetComponent<RectTransform>()) return rt->layout();
    if (const GameObject* p = object.parent()) return layoutOf(*p);
    const glm::vec2 screen(object.world().engine().input.screenSize());
    return Layout{UIRect{{0, 0}, screen}, screen, {1, 1}, {0, 0}};
}

RectTransform::Layout RectTransform::layout() const {
    if (Canvas* c = rootCanvasOn(gameObject())) {
        const glm::vec2 s = c->size();
        return Layout{UIRect{{0, 0}, s}, s, {1, 1}, {0, 0}};
    }
    Layout parent;
    if (const GameObject* p = gameObject().parent()) parent = layoutOf(*p);
    else {
        const glm::vec2 screen(engine().input.screenSize());
        parent = Layout{UIRect{{0, 0}, screen}, screen, {1, 1}, {0, 0}};
    }
    const glm::vec2 localSize = (anchorMax - anchorMin) * parent.localSize + sizeDelta;
    // In the parent's own units from its bottom-left corner, then onto the canvas through its
    // scale (a mirrored parent mirrors its children's places too).
    const glm::vec2 anchorPoint = parent.origin + (anchorMin + (anchorMax - anchorMin) * pivot) * parent.localSize * parent.scale;
    const glm::vec2 pivotWorld = anchorPoint + anchoredPosition * parent.scale;
    const glm::vec3 ls = transform().localScale();
    const glm::vec2 scale = parent.scale * glm::vec2(ls.x, ls.y);
    const glm::vec2 worldSize = localSize * scale;
    const glm::vec2 origin = pivotWorld - pivot * worldSize;
    UIRect r{origin, origin + worldSize};
    // A negative scale mirrors the element; keep min below max.
    if (r.min.x > r.max.x) std::swap(r.min.x, r.max.x);
    if (r.min.y > r.max.y) std::swap(r.min.y, r.max.y);
    return Layout{r, localSize, scale, origin};
}

glm::vec2 RectTransform::size() const { return layout().localSize; }

UIRect RectTransform::rect() const {
    const glm::vec2 s = size();
    return UIRect{-pivot * s, (glm::vec2(1) - pivot) * s};
}

UIRect RectTransform::worldRect() const { return layout().world; }

glm::vec2 RectTransform::worldScale() const { return layout().scale; }

glm::vec2 RectTransform::pivotPosition() const {
    const Layout l = layout();
    return l.world.min + pivot * l.world.size();
}

void RectTransform::setPivotPosition(glm::vec2 canvasPoint) {
    const glm::vec2 now = pivotPosition();
    glm::vec2 parentScale{1};
    if (const GameObject* p = gameObject().parent()) parentScale = layoutOf(*p).scale;
    const glm::vec2 delta = canvasPoint - now;
    // Divides by the parent scale because layout multiplies by it. An axis with zero scale cannot
    // be moved and keeps its value.
    anchoredPosition += glm::vec2(parentScale.x != 0 ? delta.x / parentScale.x : 0, parentScale.y != 0 ? delta.y / parentScale.y : 0);
}

// sizeDelta enters the size as a plain sum, so the difference can be added: going from 300 to 200
// lowers it by 100.
void RectTransform::setSize(glm::vec2 s) { sizeDelta += s - size(); }

Canvas* RectTransform::canvas() const { return gameObject().GetComponentInParent<Canvas>(); }

}  // namespace eng
