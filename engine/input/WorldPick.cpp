#include "engine/input/WorldPick.h"

#include "engine/host/EngineContext.h"

#include "engine/input/Input.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/Camera.h"

namespace eng {

namespace {
struct Hooks {
    WorldPick::ScreenToWorld screenToWorld;
    WorldPick::WorldToScreen worldToScreen;
    WorldPick::OverlapPoint overlapPoint;
};
Hooks& hooks() { return engine().local<Hooks>(); }
}  // namespace

glm::vec3 WorldPick::screenToWorld(glm::vec2 pixel) {
    if (hooks().screenToWorld) return hooks().screenToWorld(pixel);
    // Pointer pixels are window pixels, so map with the window's size.
    if (const Camera* camera = Camera::main(engine().world)) return camera->ScreenToWorldPoint(pixel, glm::vec2(engine().input.screenSize()));
    return glm::vec3(pixel, 0.0f);
}

glm::vec2 WorldPick::worldToScreen(glm::vec3 world) {
    if (hooks().worldToScreen) return hooks().worldToScreen(world);
    if (const Camera* camera = Camera::main(engine().world)) return glm::vec2(camera->WorldToScreenPoint(world, glm::vec2(engine().input.screenSize())));
    return glm::vec2(world);
}

std::vector<GameObject*> WorldPick::overlapPoint(glm::vec2 world, uint32_t mask) {
    if (hooks().overlapPoint) return hooks().overlapPoint(world, mask);
    std::vector<GameObject*> out;
    for (Collider2D* c : engine().physics.OverlapPointAll(world, mask)) out.push_back(&c->gameObject());
    return out;
}

std::vector<GameObject*> WorldPick::objectsAtPixel(glm::vec2 pixel, uint32_t mask) {
    // A tap on a band beside a letterboxed world touches nothing hidden behind the band.
    if (!hooks().screenToWorld)
        if (const Camera* camera = Camera::main(engine().world);
            camera && !camera->viewport(glm::vec2(engine().input.screenSize())).contains(pixel))
            return {};
    return overlapPoint(glm::vec2(screenToWorld(pixel)), mask);
}

GameObject* WorldPick::objectAtPixel(glm::vec2 pixel, uint32_t mask) {
    const std::vector<GameObject*> hits = objectsAtPixel(pixel, mask);
    return hits.empty() ? nullptr : hits.front();
}

void WorldPick::setScreenToWorld(ScreenToWorld fn) { hooks().screenToWorld = std::move(fn); }
void WorldPick::setWorldToScreen(WorldToScreen fn) { hooks().worldToScreen = std::move(fn); }
void WorldPick::setOverlapPoint(OverlapPoint fn) { hooks().overlapPoint = std::move(fn); }

}  // namespace eng
