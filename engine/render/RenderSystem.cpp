#include "engine/render/RenderSystem.h"

#include "engine/host/EngineContext.h"

#include <algorithm>

#include "engine/render/Camera.h"
#include "engine/render/Renderable.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/World.h"

namespace eng {

RenderSystem::RenderSystem(EngineContext& ctx) : ctx_(ctx) {}
RenderSystem::~RenderSystem() = default;

const std::vector<Renderable*>& RenderSystem::collect() {
    std::vector<Entry>& list = entries_;
    list.clear();
    for (auto& object : ctx_.world.objects()) {
        if (!object->activeInHierarchy() || object->isDestroying()) continue;
        for (auto& c : object->components()) {
            auto* r = dynamic_cast<Renderable*>(c.get());
            if (!r || !r->enabled() || r->isDestroyed()) continue;
            list.push_back(Entry{r, r->sortingOrder, r->transform().position().z, r->creationIndex()});
        }
    }
    std::sort(list.begin(), list.end(), [](const Entry& a, const Entry& b) {
        if (a.order != b.order) return a.order < b.order;
        if (a.z != b.z) return a.z > b.z;
        return a.creation < b.creation;
    });
    sorted_.clear();
    for (const Entry& e : list) sorted_.push_back(e.renderable);
    return sorted_;
}

void RenderSystem::drawWorld(Renderer& renderer) {
    if (renderer.isNull()) return;
    Camera* camera = Camera::main(ctx_.world);
    if (!camera) return;
    const glm::vec2 out(renderer.outputSize());
    const CameraView view = camera->view(out);
    for (Renderable* r : collect()) r->draw(renderer, view);
    drawBands(renderer, camera->viewport(out), out, camera->bandColor);
}

void RenderSystem::drawBands(Renderer& renderer, const PixelRect& port, glm::vec2 out, glm::vec4 color) {
    // Whatever the world drew past the viewport is covered, so a window of another shape never
    // shows more of a level than it was built to show.
    auto fill = [&renderer](glm::vec2 a, glm::vec2 b, glm::vec4 c) {
        if (b.x <= a.x || b.y <= a.y) return;
        const glm::vec2 corners[4] = {a, {b.x, a.y}, b, {a.x, b.y}};
        renderer.fillQuad(corners, c);
    };
    const glm::vec2 lo = port.min, hi = port.max();
    if (lo.y <= 0 && lo.x <= 0 && hi.x >= out.x && hi.y >= out.y) return;
    fill({0, 0}, {out.x, lo.y}, color);        // above
    fill({0, hi.y}, out, color);               // below
    fill({0, lo.y}, {lo.x, hi.y}, color);      // left
    fill({hi.x, lo.y}, {out.x, hi.y}, color);  // right
    // A thin lighter rule where a band meets the world, like the edge of a frame.
    const glm::vec4 rule(glm::mix(glm::vec3(color), glm::vec3(1), 0.18f), color.a);
    constexpr float kRule = 2;
    if (lo.y > 0) fill({lo.x, lo.y - kRule}, {hi.x, lo.y}, rule);
    if (hi.y < out.y) fill({lo.x, hi.y}, {hi.x, hi.y + kRule}, rule);
    if (lo.x > 0) fill({lo.x - kRule, lo.y}, {lo.x, hi.y}, rule);
    if (hi.x < out.x) fill({hi.x, lo.y}, {hi.x + kRule, hi.y}, rule);
}

glm::vec4 RenderSystem::clearColor() const {
    Camera* camera = Camera::main(ctx_.world);
    return camera ? camera->backgroundColor : glm::vec4(0, 0, 0, 1);
}

}  // namespace eng
