#include "engine/ui/UISystem.h"

#include <algorithm>

#include "engine/host/EngineContext.h"
#include "engine/input/Input.h"
#include "engine/render/Renderer.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"

namespace eng {

namespace {
void drawTree(GameObject& o, Renderer& r, UIDrawContext ctx) {
    if (!o.activeInHierarchy()) return;
    // ctx is a copy, so a group's alpha reaches its own object and descendants but not its
    // siblings. Groups multiply: 0.5 inside 0.5 draws at 0.25, or at 0.5 with ignoreParentGroups.
    if (const CanvasGroup* g = o.GetComponent<CanvasGroup>(); g && g->enabled())
        ctx.alpha = g->ignoreParentGroups ? g->alpha : ctx.alpha * g->alpha;
    if (ctx.alpha <= 0.0f) return;
    const auto& components = o.components();
    for (size_t i = 0; i < components.size(); ++i)
        if (auto* graphic = dynamic_cast<UIGraphic*>(components[i].get()))
            if (!graphic->isDestroyed() && graphic->isActiveAndEnabled()) graphic->draw(r, ctx);
    // By index, read again each step: drawing must not be upset by a change to the hierarchy.
    const std::vector<Transform*>& children = o.transform().children();
    for (size_t i = 0; i < children.size(); ++i) drawTree(children[i]->gameObject(), r, ctx);
}
}  // namespace

void UISystem::update() { ctx_.eventSystem.process(); }

void UISystem::draw(Renderer& renderer) {
    rootCanvases(drawList_);
    for (Canvas* canvas : drawList_) drawTree(canvas->gameObject(), renderer, drawContext(*canvas, renderer));
}

UIDrawContext UISystem::drawContext(const Canvas& canvas, Renderer& renderer) const {
    UIDrawContext ctx;
    const glm::ivec2 screen = ctx_.input.screenSize();
    const glm::ivec2 output = renderer.outputSize();
    // The back end may draw at another resolution than the window reports (high density screens).
    const float outputScale = output.x > 0 && screen.x > 0 ? float(output.x) / float(screen.x) : 1.0f;
    ctx.pixelsPerUnit = canvas.scaleFactor() * outputScale;
    ctx.canvasHeight = canvas.size().y;
    return ctx;
}

Renderer& UISystem::renderer() { return overrideRenderer_ ? *overrideRenderer_ : ctx_.renderer(); }

std::vector<Canvas*> UISystem::rootCanvases() {
    std::vector<Canvas*> out;
    rootCanvases(out);
    return out;
}

void UISystem::rootCanvases(std::vector<Canvas*>& out) {
    std::erase_if(canvases_, [](const Handle<Canvas>& h) { return !h; });
    out.clear();
    for (const auto& h : canvases_)
        if (Canvas* c = h.get(); c->isActiveAndEnabled() && c->isRootCanvas()) out.push_back(c);
    // Insertion sort: stable like std::stable_sort, without its buffer, and the list is short.
    for (size_t i = 1; i < out.size(); ++i)
        for (size_t j = i; j > 0 && out[j]->sortingOrder < out[j - 1]->sortingOrder; --j) std::swap(out[j], out[j - 1]);
}

void UISystem::addCanvas(Canvas& canvas) {
    for (const auto& h : canvases_)
        if (h.get() == &canvas) return;
    canvases_.push_back(Handle<Canvas>(&canvas));
}

void UISystem::removeCanvas(const Canvas& canvas) {
    std::erase_if(canvases_, [&](const Handle<Canvas>& h) { return !h || h.get() == &canvas; });
}

}  // namespace eng
