#pragma once
// How pointer input finds the world: the main camera's screen-to-world mapping and the physics
// point query. Gestures and the drag facility go through these two hooks only.
#include <cstdint>
#include <functional>
#include <glm/glm.hpp>
#include <vector>

namespace eng {

class EngineContext;
class GameObject;

class WorldPick {
public:
    using ScreenToWorld = std::function<glm::vec3(glm::vec2 pixel)>;
    using WorldToScreen = std::function<glm::vec2(glm::vec3 world)>;
    // Objects of the colliders at a world point among the layers of `mask`, earliest collider first.
    using OverlapPoint = std::function<std::vector<GameObject*>(glm::vec2 world, uint32_t mask)>;

    // Every layer but "Ignore Raycast" (2), as the physics queries have it.
    static constexpr uint32_t kQueryLayers = ~(1u << 2);

    // Window pixels <-> world, through the main camera (identity when there is none).
    glm::vec3 screenToWorld(glm::vec2 pixel) const;
    glm::vec2 worldToScreen(glm::vec3 world) const;
    std::vector<GameObject*> overlapPoint(glm::vec2 world, uint32_t mask = kQueryLayers) const;
    // Objects whose colliders lie under a window pixel; none on a band outside the camera's viewport.
    std::vector<GameObject*> objectsAtPixel(glm::vec2 pixel, uint32_t mask = kQueryLayers) const;
    GameObject* objectAtPixel(glm::vec2 pixel, uint32_t mask = kQueryLayers) const;

    // Replaces a hook (tests); an empty function puts back the engine's own.
    void setScreenToWorld(ScreenToWorld fn);
    void setWorldToScreen(WorldToScreen fn);
    void setOverlapPoint(OverlapPoint fn);

    // The camera, the window size and the physics are those of `ctx`, read on each call (the
    // physics is built after this).
    explicit WorldPick(EngineContext& ctx) : ctx_(ctx) {}
    WorldPick(const WorldPick&) = delete;
    WorldPick& operator=(const WorldPick&) = delete;

private:
    EngineContext& ctx_;
    ScreenToWorld screenToWorld_;
    WorldToScreen worldToScreen_;
    OverlapPoint overlapPoint_;
};

}  // namespace eng
