#pragma once
// Base of the 2D colliders. A collider belongs to the nearest Rigidbody2D on its object or a
// parent, otherwise to the world's shared static body. Its object's layer filters what it
// touches (the layer collision matrix); the object's scale multiplies its shape.
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <glm/glm.hpp>
#include <vector>

#include "engine/physics/Bounds.h"
#include "engine/scene/Component.h"

class b2Body;
class b2Fixture;

namespace eng {

class Physics2D;
class PlatformEffector2D;
class Rigidbody2D;

// The corners of one convex piece, held in place: colliders are re-read every physics step, and a
// piece's outline must not cost a heap allocation each time.
class ShapePoints {
public:
    static constexpr size_t kCapacity = 8;

    ShapePoints() = default;
    ShapePoints(std::initializer_list<glm::vec2> points) {
        for (glm::vec2 p : points) push_back(p);
    }
    template <class It>
    ShapePoints(It first, It last) {
        for (; first != last; ++first) push_back(*first);
    }

    // Corners past the capacity are dropped; a convex piece never has more.
    void push_back(glm::vec2 p) {
        if (size_ < kCapacity) points_[size_++] = p;
    }
    void clear() { size_ = 0; }
    size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    const glm::vec2& operator[](size_t i) const { return points_[i]; }
    const glm::vec2* begin() const { return points_.data(); }
    const glm::vec2* end() const { return points_.data() + size_; }

    bool operator==(const ShapePoints& o) const { return std::equal(begin(), end(), o.begin(), o.end()); }

private:
    std::array<glm::vec2, kCapacity> points_{};
    size_t size_ = 0;
};

// One convex piece of a collider's outline, in its object's local space.
struct ColliderShape {
    bool circle = false;
    glm::vec2 center{0.0f};  // circles
    float radius = 0.0f;
    ShapePoints points;  // convex polygons, at most 8 corners
    bool operator==(const ColliderShape&) const = default;
};

class Collider2D : public Component {
public:
    // Level data.
    bool isTrigger = false;
    bool usedByEffector = false;
    glm::vec2 offset{0.0f};
    float friction = 0.4f;    // the physics material, as two numbers
    float bounciness = 0.0f;

    Collider2D();
    ~Collider2D() override;

    // World-space box around the shape as it stands now (also while disabled).
    Bounds bounds() const;
    // Whether a world point lies in the collider; false while it takes no part in physics.
    bool OverlapPoint(glm::vec2 point) const;
    // The body it moves with; null for a collider on the shared static body.
    Rigidbody2D* attachedRigidbody() const;

    // The outline in the object's local space, offset included.
    virtual void shapes(std::vector<ColliderShape>& out) const = 0;

protected:
    // Whether the fields that make the outline (a box's size, a circle's radius, a polygon's
    // points) still hold what they held when the collider was last built, and remembering them:
    // a collider that neither moved nor changed is not rebuilt, or even re-read, in a step.
    virtual bool outlineAsBuilt() const = 0;
    virtual void rememberOutline() = 0;

public:

    void Awake() override;
    void OnDestroy() override;

private:
    friend class PhysicsWorld;
    uint64_t id_ = 0;  // creation order; sorts reports and query answers
    std::vector<b2Fixture*> fixtures_;
    b2Body* body_ = nullptr;
    Handle<Rigidbody2D> attached_;
    std::vector<ColliderShape> builtShapes_;
    float builtAffine_[6] = {0, 0, 0, 0, 0, 0};
    bool builtTrigger_ = false;
    float builtFriction_ = 0.0f, builtBounciness_ = 0.0f;
    int filterLayer_ = -1;
    uint32_t filterMask_ = 0;
    // The one-way platform this collider stands for during the step, if any.
    const PlatformEffector2D* effector_ = nullptr;
    glm::vec2 effectorUp_{0.0f, 1.0f};
    float effectorMinDot_ = 0.0f;
    uint32_t effectorMask_ = ~0u;
    // What the last full sync saw; while all of it holds the collider is up to date.
    uint64_t syncedStamp_ = 0;      // its transform's change stamp (orientation stamp on its body's object)
    uint64_t syncedBodyStamp_ = 0;  // the body's transform, when on another object
    uint64_t syncedBodies_ = 0;     // the physics world's body generation
    Rigidbody2D* syncedRb_ = nullptr;
    glm::vec2 builtOffset_{0.0f};
    bool builtUsedByEffector_ = false;
    bool synced_ = false;
    // Trigger pieces that may meet this collider while it stays in candidateBox_ (a collider on a
    // body that is not dynamic), valid while the world's fixture generation is the same.
    std::vector<b2Fixture*> triggerCandidates_;
    float candidateBox_[4] = {0, 0, 0, 0};
    uint64_t candidateGeneration_ = 0;
    bool registered_ = false;
    Physics2D* physics_ = nullptr;  // the one it is registered with
    size_t slot_ = 0;  // place in the physics world's list while registered
    bool shapeRefused_ = false;  // said once
};

}  // namespace eng
