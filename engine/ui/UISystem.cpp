#include "engine/ui/UISystem.h"

#include "engine/host/EngineContext.h"

#include "engine/input/Input.h"
#include "engine/render/Renderer.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"

namespace eng {

namespace {
Renderer* overrideRenderer = nullptr;

void drawTree(GameObject& o, Renderer& r, UIDrawContext ctx) {
    if (!o.activeInHierarchy()) return;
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

void UISystem::update() { engine().eventSystem.process(); }

void UISystem::draw(Renderer& renderer) {
    struct Kept {
        std::vector<Canvas*> canvases;  // kept between frames
    };
    std::vector<Canvas*>& canvases = engine().local<Kept>().canvases;
    Canvas::rootCanvases(canvases);
    for (Canvas* canvas : canvases) drawTree(canvas->gameObject(), renderer, drawContext(*canvas, renderer));
}

UIDrawContext UISystem::drawContext(const Canvas& canvas, Renderer& renderer) {
    UIDrawContext ctx;
    const glm::ivec2 screen = engine().input.screenSize();
    const glm::ivec2 output = renderer.outputSize();
    // The back end may draw at another resolution than the window reports (high density screens).
    const float outputScale = output.x > 0 && screen.x > 0 ? float(output.x) / float(screen.x) : 1.0f;
    ctx.pixelsPerUnit = canvas.scaleFactor() * outputScale;
    ctx.canvasHeight = canvas.size().y;
    return ctx;
}

Renderer& UISystem::renderer() { return overrideRenderer ? *overrideRenderer : engine().renderer(); }

void UISystem::setRenderer(Renderer* r) { overrideRenderer = r; }

}  // namespace eng
