#pragma once
// The one 2D physics world: gravity, fixed steps, the layer collision matrix, point and circle
// queries, and contact reports handed to components after each step.
#include <cstdint>
#include <glm/glm.hpp>
#include <vector>

namespace eng {

class Collider2D;
class Rigidbody2D;

class Physics2D {
public:
    // Every layer but "Ignore Raycast" (2) takes part in queries unless a mask says otherwise.
    static constexpr uint32_t kDefaultRaycastLayers = ~(1u << 2);
    static constexpr uint32_t kAllLayers = ~0u;

    static glm::vec2 gravity();
    static void setGravity(glm::vec2 g);

    // One fixed step: bodies and colliders catch up with their objects, the world steps, objects
    // follow their bodies, and the contacts of the step are queued.
    static void step(float dt);
    // Hands the queued contact reports to the components; never called from inside the step.
    static void dispatchContacts();

    // Layer collision matrix (symmetric; every pair collides by default).
    static void setLayerCollision(int layerA, int layerB, bool collide);
    static bool layersCollide(int layerA, int layerB);
    static void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true) {
        setLayerCollision(layerA, layerB, !ignore);
    }

    // Queries see enabled colliders on active objects, trigger volumes included. "First" is the
    // collider created earliest, so answers do not depend on the broad phase's inner order.
    static Collider2D* OverlapCircle(glm::vec2 center, float radius, uint32_t layerMask = kDefaultRaycastLayers);
    static std::vector<Collider2D*> OverlapCircleAll(glm::vec2 center, float radius,
                                                     uint32_t layerMask = kDefaultRaycastLayers);
    static Collider2D* OverlapPoint(glm::vec2 point, uint32_t layerMask = kDefaultRaycastLayers);
    static std::vector<Collider2D*> OverlapPointAll(glm::vec2 point, uint32_t layerMask = kDefaultRaycastLayers);
    // The same answers written into `out` (emptied first), whose storage is kept: for queries
    // made every step.
    static void OverlapCircleAll(glm::vec2 center, float radius, std::vector<Collider2D*>& out,
                                 uint32_t layerMask = kDefaultRaycastLayers);
    static void OverlapPointAll(glm::vec2 point, std::vector<Collider2D*>& out,
                                uint32_t layerMask = kDefaultRaycastLayers);

    // The same with a LayerMask from level data (anything with a `value` bit set).
    template <class Mask, class = decltype(uint32_t(Mask{}.value))>
    static Collider2D* OverlapCircle(glm::vec2 center, float radius, const Mask& mask) {
        return OverlapCircle(center, radius, uint32_t(mask.value));
    }
    template <class Mask, class = decltype(uint32_t(Mask{}.value))>
    static std::vector<Collider2D*> OverlapCircleAll(glm::vec2 center, float radius, const Mask& mask) {
        return OverlapCircleAll(center, radius, uint32_t(mask.value));
    }
    template <class Mask, class = decltype(uint32_t(Mask{}.value))>
    static Collider2D* OverlapPoint(glm::vec2 point, const Mask& mask) {
        return OverlapPoint(point, uint32_t(mask.value));
    }
    template <class Mask, class = decltype(uint32_t(Mask{}.value))>
    static std::vector<Collider2D*> OverlapPointAll(glm::vec2 point, const Mask& mask) {
        return OverlapPointAll(point, uint32_t(mask.value));
    }
    template <class Mask, class = decltype(uint32_t(Mask{}.value))>
    static void OverlapCircleAll(glm::vec2 center, float radius, std::vector<Collider2D*>& out, const Mask& mask) {
        OverlapCircleAll(center, radius, out, uint32_t(mask.value));
    }
    template <class Mask, class = decltype(uint32_t(Mask{}.value))>
    static void OverlapPointAll(glm::vec2 point, std::vector<Collider2D*>& out, const Mask& mask) {
        OverlapPointAll(point, out, uint32_t(mask.value));
    }

    // Brings bodies and colliders up to date with their objects without stepping (queries do it).
    static void syncTransforms();
    // A fresh world: default gravity and matrix, nothing registered, no queued reports (tests).
    static void reset();

private:
    friend class Rigidbody2D;
    friend class Collider2D;
    static void add(Rigidbody2D& body);
    static void remove(Rigidbody2D& body);
    static void add(Collider2D& collider);
    static void remove(Collider2D& collider);
};

}  // namespace eng
