#include "engine/input/WorldPick.h"

#include "engine/host/EngineContext.h"

#include "engine/input/Input.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/Camera.h"

namespace eng {

glm::vec3 WorldPick::screenToWorld(glm::vec2 pixel) const {
    if (screenToWorld_) return screenToWorld_(pixel);
    // Pointer pixels are window pixels, so map with the window's size.
    if (const Camera* camera = Camera::main(ctx_.world)) return camera->ScreenToWorldPoint(pixel, glm::vec2(ctx_.input.screenSize()));
    return glm::vec3(pixel, 0.0f);
}

glm::vec2 WorldPick::worldToScreen(glm::vec3 world) const {
    if (worldToScreen_) return worldToScreen_(world);
    if (const Camera* camera = Camera::main(ctx_.world)) return glm::vec2(camera->WorldToScreenPoint(world, glm::vec2(ctx_.input.screenSize())));
    return glm::vec2(world);
}

std::vector<GameObject*> WorldPick::overlapPoint(glm::vec2 world, uint32_t mask) const {
    if (overlapPoint_) return overlapPoint_(world, mask);
    std::vector<GameObject*> out;
    for (Collider2D* c : ctx_.physics.OverlapPointAll(world, mask)) out.push_back(&c->gameObject());
    return out;
}

std::vector<GameObject*> WorldPick::objectsAtPixel(glm::vec2 pixel, uint32_t mask) const {
    // A tap on a band beside a letterboxed world touches nothing hidden behind the band.
    if (!screenToWorld_)
        if (const Camera* camera = Camera::main(ctx_.world);
            camera && !camera->viewport(glm::vec2(ctx_.input.screenSize())).contains(pixel))
            return {};
    return overlapPoint(glm::vec2(screenToWorld(pixel)), mask);
}

GameObject* WorldPick::objectAtPixel(glm::vec2 pixel, uint32_t mask) const {
    const std::vector<GameObject*> hits = objectsAtPixel(pixel, mask);
    return hits.empty() ? nullptr : hits.front();
}

void WorldPick::setScreenToWorld(ScreenToWorld fn) { screenToWorld_ = std::move(fn); }
void WorldPick::setWorldToScreen(WorldToScreen fn) { worldToScreen_ = std::move(fn); }
void WorldPick::setOverlapPoint(OverlapPoint fn) { overlapPoint_ = std::move(fn); }

}  // namespace eng
