#pragma once
// The one 2D physics world: gravity, fixed steps, the layer collision matrix, point and circle
// queries, and contact reports handed to components after each step.
#include <cstdint>
#include <glm/glm.hpp>
#include <memory>
#include <vector>

namespace eng {

class Collider2D;
class PhysicsWorld;
class Rigidbody2D;
class SceneChanges;

class Physics2D {
public:
    // Reads and adds to its context's count of scene changes.
    explicit Physics2D(SceneChanges& changes);
    ~Physics2D();
    Physics2D(const Physics2D&) = delete;
    Physics2D& operator=(const Physics2D&) = delete;

    // Every layer but "Ignore Raycast" (2) takes part in queries unless a mask says otherwise.
    static constexpr uint32_t kDefaultRaycastLayers = ~(1u << 2);
    static constexpr uint32_t kAllLayers = ~0u;

    glm::vec2 gravity() const;
    void setGravity(glm::vec2 g);

    // One fixed step: bodies and colliders catch up with their objects, the world steps, objects
    // follow their bodies, and the contacts of the step are queued.
    void step(float dt);
    // Hands the queued contact reports to the components; never called from inside the step.
    void dispatchContacts();

    // Layer collision matrix (symmetric; every pair collides by default).
    void setLayerCollision(int layerA, int layerB, bool collide);
    bool layersCollide(int layerA, int layerB) const;
    void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true) {
        setLayerCollision(layerA, layerB, !ignore);
    }

    // Queries see enabled colliders on active objects, trigger volumes included. "First" is the
    // collider created earliest, so answers do not depend on the broad phase's inner order.
    Collider2D* OverlapCircle(glm::vec2 center, float radius, uint32_t layerMask = kDefaultRaycastLayers);
    std::vector<Collider2D*> OverlapCircleAll(glm::vec2 center, float radius,
                                              uint32_t layerMask = kDefaultRaycastLayers);
    Collider2D* OverlapPoint(glm::vec2 point, uint32_t layerMask = kDefaultRaycastLayers);
    std::vector<Collider2D*> OverlapPointAll(glm::vec2 point, uint32_t layerMask = kDefaultRaycastLayers);
    // The same answers written into `out` (emptied first), whose storage is kept: for queries
    // made every step.
    void OverlapCircleAll(glm::vec2 center, float radius, std::vector<Collider2D*>& out,
                          uint32_t layerMask = kDefaultRaycastLayers);
    void OverlapPointAll(glm::vec2 point, std::vector<Collider2D*>& out, uint32_t layerMask = kDefaultRaycastLayers);

    // The same with a LayerMask from level data (anything with a `value` bit set).
    template <class Mask, class = decltype(uint32_t(Mask{}.value))>
    Collider2D* OverlapCircle(glm::vec2 center, float radius, const Mask& mask) {
        return OverlapCircle(center, radius, uint32_t(mask.value));
    }
    template <class Mask, class = decltype(uint32_t(Mask{}.value))>
    std::vector<Collider2D*> OverlapCircleAll(glm::vec2 center, float radius, const Mask& mask) {
        return OverlapCircleAll(center, radius, uint32_t(mask.value));
    }
    template <class Mask, class = decltype(uint32_t(Mask{}.value))>
    Collider2D* OverlapPoint(glm::vec2 point, const Mask& mask) {
        return OverlapPoint(point, uint32_t(mask.value));
    }
    template <class Mask, class = decltype(uint32_t(Mask{}.value))>
    std::vector<Collider2D*> OverlapPointAll(glm::vec2 point, const Mask& mask) {
        return OverlapPointAll(point, uint32_t(mask.value));
    }
    template <class Mask, class = decltype(uint32_t(Mask{}.value))>
    void OverlapCircleAll(glm::vec2 center, float radius, std::vector<Collider2D*>& out, const Mask& mask) {
        OverlapCircleAll(center, radius, out, uint32_t(mask.value));
    }
    template <class Mask, class = decltype(uint32_t(Mask{}.value))>
    void OverlapPointAll(glm::vec2 point, std::vector<Collider2D*>& out, const Mask& mask) {
        OverlapPointAll(point, out, uint32_t(mask.value));
    }

    // Brings bodies and colliders up to date with their objects without stepping (queries do it).
    void syncTransforms();
    // A fresh world: default gravity and matrix, nothing registered, no queued reports (tests).
    void reset();

private:
    friend class Rigidbody2D;
    friend class Collider2D;
    void add(Rigidbody2D& body);
    void remove(Rigidbody2D& body);
    void add(Collider2D& collider);
    void remove(Collider2D& collider);

    std::unique_ptr<PhysicsWorld> world_;  // Box2D's world and everything kept between steps
};

}  // namespace eng
