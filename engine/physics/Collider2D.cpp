#include "engine/physics/Collider2D.h"
#include "engine/host/EngineContext.h"

#include <box2d/box2d.h>

#include <algorithm>

#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/reflect/Reflect.h"
#include "engine/scene/Transform.h"

namespace eng {

TRICKDOOR_REFLECT(Collider2D) {
    t.abstract();
    t.field("isTrigger", &Collider2D::isTrigger);
    t.field("usedByEffector", &Collider2D::usedByEffector);
    t.field("offset", &Collider2D::offset);
    t.field("friction", &Collider2D::friction);
    t.field("bounciness", &Collider2D::bounciness);
}

// Room for one piece, taken with the level: a collider first switched on in play then builds
// without allocating.
Collider2D::Collider2D() {
    fixtures_.reserve(1);
    builtShapes_.reserve(1);
}

Collider2D::~Collider2D() {
    if (physics_) physics_->remove(*this);
}

void Collider2D::Awake() { engine().physics.add(*this); }
void Collider2D::OnDestroy() {
    if (physics_) physics_->remove(*this);
}

Bounds Collider2D::bounds() const {
    std::vector<ColliderShape> parts;
    shapes(parts);
    const glm::mat4 w = transform().localToWorld();
    // The x and y columns of the world matrix, cut down to the plane.
    const glm::mat2 m{glm::vec2(w[0]), glm::vec2(w[1])};
    const glm::vec2 t(w[3]);
    const float scale = std::max(glm::length(m[0]), glm::length(m[1]));
    bool any = false;
    glm::vec2 lo(0.0f), hi(0.0f);
    // The first piece sets the box and later ones widen it, so the zeros in lo and hi don't pull
    // it to the origin.
    auto grow = [&](glm::vec2 a, glm::vec2 b) {
        lo = any ? glm::min(lo, a) : a;
        hi = any ? glm::max(hi, b) : b;
        any = true;
    };
    for (const ColliderShape& s : parts) {
        if (s.circle) {
            const glm::vec2 c = m * s.center + t;
            const glm::vec2 r(s.radius * scale);
            grow(c - r, c + r);
        } else {
            for (glm::vec2 p : s.points) {
                const glm::vec2 q = m * p + t;
                grow(q, q);
            }
        }
    }
    const float z = transform().position().z;
    // With no outline the box shrinks to a point at the object's position.
    if (!any) return Bounds{glm::vec3(t, z), glm::vec3(0.0f)};
    return Bounds{glm::vec3((lo + hi) * 0.5f, z), glm::vec3(hi - lo, 0.0f)};
}

bool Collider2D::OverlapPoint(glm::vec2 point) const {
    engine().physics.syncTransforms();
    if (!body_ || !body_->IsEnabled()) return false;
    for (const b2Fixture* f : fixtures_)
        if (f->TestPoint({point.x, point.y})) return true;
    return false;
}

Rigidbody2D* Collider2D::attachedRigidbody() const {
    // The body found at the last build answers first; the walk up the parents serves a collider
    // that has none recorded.
    if (Rigidbody2D* rb = attached_.get()) return rb;
    for (const GameObject* o = &gameObject(); o; o = o->parent())
        if (Rigidbody2D* rb = o->GetComponent<Rigidbody2D>())
            if (!rb->isDestroying()) return rb;
    return nullptr;
}

}  // namespace eng
