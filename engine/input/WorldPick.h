#pragma once
// How pointer input finds the world: the main camera's screen-to-world mapping and the physics
// point query. Gestures and the drag facility go through these two hooks only.
#include <cstdint>
#include <functional>
#include <glm/glm.hpp>
#include <vector>

namespace eng {

class GameObject;

struct WorldPick {
    using ScreenToWorld = std::function<glm::vec3(glm::vec2 pixel)>;
    using WorldToScreen = std::function<glm::vec2(glm::vec3 world)>;
    // Objects of the colliders at a world point among the layers of `mask`, earliest collider first.
    using OverlapPoint = std::function<std::vector<GameObject*>(glm::vec2 world, uint32_t mask)>;

    // Every layer but "Ignore Raycast" (2), as the physics queries have it.
    static constexpr uint32_t kQueryLayers = ~(1u << 2);

    // Window pixels <-> world, through the main camera (identity when there is none).
    static glm::vec3 screenToWorld(glm::vec2 pixel);
    static glm::vec2 worldToScreen(glm::vec3 world);
    static std::vector<GameObject*> overlapPoint(glm::vec2 world, uint32_t mask = kQueryLayers);
    // Objects whose colliders lie under a window pixel; none on a band outside the camera's viewport.
    static std::vector<GameObject*> objectsAtPixel(glm::vec2 pixel, uint32_t mask = kQueryLayers);
    static GameObject* objectAtPixel(glm::vec2 pixel, uint32_t mask = kQueryLayers);

    // Replaces a hook (tests); an empty function puts back the engine's own.
    static void setScreenToWorld(ScreenToWorld fn);
    static void setWorldToScreen(WorldToScreen fn);
    static void setOverlapPoint(OverlapPoint fn);
};

}  // namespace eng
