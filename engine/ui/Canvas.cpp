#include "engine/ui/Canvas.h"

#include "engine/host/EngineContext.h"

#include <algorithm>

#include "engine/input/Input.h"
#include "engine/reflect/Reflect.h"
#include "engine/ui/CanvasScaler.h"

namespace eng {

TRICKDOOR_REFLECT(Canvas) { t.field("sortingOrder", &Canvas::sortingOrder); }

namespace {
struct CanvasList {
    std::vector<Handle<Canvas>> list;
};
std::vector<Handle<Canvas>>& registry() { return engine().local<CanvasList>().list; }
}  // namespace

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
    for (const GameObject* o = gameObject().parent(); o; o = o->parent())
        if (const Canvas* c = o->GetComponent<Canvas>(); c && c->enabled()) return false;
    return true;
}

std::vector<Canvas*> Canvas::rootCanvases() {
    std::vector<Canvas*> out;
    rootCanvases(out);
    return out;
}

void Canvas::rootCanvases(std::vector<Canvas*>& out) {
    auto& list = registry();
    std::erase_if(list, [](const Handle<Canvas>& h) { return !h; });
    out.clear();
    for (const auto& h : list)
        if (Canvas* c = h.get(); c->isActiveAndEnabled() && c->isRootCanvas()) out.push_back(c);
    // Insertion sort: stable like std::stable_sort, without its buffer, and the list is short.
    for (size_t i = 1; i < out.size(); ++i)
        for (size_t j = i; j > 0 && out[j]->sortingOrder < out[j - 1]->sortingOrder; --j) std::swap(out[j], out[j - 1]);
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
