#include "engine/render/RenderSystem.h"

#include "engine/host/EngineContext.h"

#include <algorithm>

#include "engine/render/Camera.h"
#include "engine/render/Renderable.h"
#include "engine/render/Renderer.h"
#include "engine/scene/World.h"

namespace eng {

namespace {
struct Kept {
    std::vector<RenderSystem::Entry> entries;
    std::vector<Renderable*> sorted;
};
}  // namespace

std::vector<RenderSystem::Entry>& RenderSystem::entries() { return engine().local<Kept>().entries; }

const std::vector<Renderable*>& RenderSystem::collect() {
    std::vector<Renderable*>& sorted = engine().local<Kept>().sorted;
    std::vector<Entry>& list = entries();
    list.clear();
    for (auto& object : engine().world.objects()) {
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
    sorted.clear();
    for (const Entry& e : list) sorted.push_back(e.renderable);
    return sorted;
}

void RenderSystem::drawWorld(Renderer& renderer) {
    if (renderer.isNull()) return;
    Camera* camera = Camera::main();
    if (!camera) return;
    const CameraView view = camera->view(glm::vec2(renderer.outputSize()));
    for (Renderable* r : collect()) r->draw(renderer, view);
}

glm::vec4 RenderSystem::clearColor() {
    Camera* camera = Camera::main();
    return camera ? camera->backgroundColor : glm::vec4(0, 0, 0, 1);
}

}  // namespace eng
