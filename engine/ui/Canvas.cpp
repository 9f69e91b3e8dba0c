#include "engine/ui/Canvas.h"

#include "engine/host/EngineContext.h"

#include "engine/input/Input.h"
#include "engine/reflect/Reflect.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/UISystem.h"

namespace eng {

TRICKDOOR_REFLECT(Canvas) { t.field("sortingOrder", &Canvas::sortingOrder); }

float Canvas::scaleFactor() const {
    const CanvasScaler* s = GetComponent<CanvasScaler>();
    if (!s || !s->enabled()) return 1.0f;
    return s->scaleFor(glm::vec2(engine().input.screenSize()));
}

glm::vec2 Canvas::size() const { return glm::vec2(engine().input.screenSize()) / scaleFactor(); }

glm::vec2 Canvas::screenToCanvas(glm::vec2 pixel) const {
    const float s = scaleFactor();
    return glm::vec2(pixel.x / s, (float(engine().input.screenSize().y) - pixel.y) / s);
}

glm::vec2 Canvas::canvasToScreen(glm::vec2 point) const {
    const float s = scaleFactor();
    return glm::vec2(point.x * s, float(engine().input.screenSize().y) - point.y * s);
}

bool Canvas::isRootCanvas() const {
    // The walk starts at the parent, and a disabled canvas up there does not count.
    for (const GameObject* o = gameObject().parent(); o; o = o->parent())
        if (const Canvas* c = o->GetComponent<Canvas>(); c && c->enabled()) return false;
    return true;
}

void Canvas::OnEnable() { engine().ui.addCanvas(*this); }

void Canvas::OnDisable() { engine().ui.removeCanvas(*this); }

}  // namespace eng
