#include "engine/ui/Canvas.h"

#include <algorithm>

#include "engine/input/Input.h"
#include "engine/reflect/Reflect.h"
#include "engine/ui/CanvasScaler.h"

namespace eng {

TRICKDOOR_REFLECT(Canvas) { t.field("sortingOrder", &Canvas::sortingOrder); }

namespace {
std::vector<Handle<Canvas>>& registry() {
    static std::vector<Handle<Canvas>> list;
    return list;
}
}  // namespace

float Canvas::scaleFactor() const {
    const CanvasScaler* s = GetComponent<CanvasScaler>();
    if (!s || !s->enabled()) return 1.0f;
    return s->scaleFor(glm::vec2(Input::screenSize()));
}

glm::vec2 Canvas::size() const { return glm::vec2(Input::screenSize()) / scaleFactor(); }

glm::vec2 Canvas::screenToCanvas(glm::vec2 pixel) const {
    const float s = scaleFactor();
    return glm::vec2(pixel.x / s, (float(Input::screenSize().y) - pixel.y) / s);
}

glm::vec2 Canvas::canvasToScreen(glm::vec2 point) const {
    const float s = scaleFactor();
    return glm::vec2(point.x * s, float(Input::screenSize().y) - point.y * s);
}

bool Canvas::isRootCanvas() const {
    for (const GameObject* o = gameObject().parent(); o; o = o->parent())
        if (const Canvas* c = o->GetComponent<Canvas>(); c && c->enabled()) return false;
    return true;
}

std::vector<Canvas*> Canvas::rootCanvases() {
    auto& list = registry();
    std::erase_if(list, [](const Handle<Canvas>& h) { return !h; });
    std::vector<Canvas*> out;
    for (const auto& h : list)
        if (Canvas* c = h.get(); c->isActiveAndEnabled() && c->isRootCanvas()) out.push_back(c);
    std::stable_sort(out.begin(), out.end(), [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });
    return out;
}

void Canvas::OnEnable() {
    auto& list = registry();
    for (const auto& h : list)
        if (h.get() == this) return;
    list.push_back(Handle<Canvas>(this));
}

void Canvas::OnDisable() {
    std::erase_if(registry(), [this](const Handle<Canvas>& h) { return !h || h.get() == this; });
}

}  // namespace eng
