#include "engine/physics/Physics2D.h"
#include "engine/host/EngineContext.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <glm/gtc/quaternion.hpp>
#include <memory>
#include <mutex>

#include "engine/io/Log.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/PlatformEffector2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/scene/Transform.h"

namespace eng {

namespace {

constexpr glm::vec2 kDefaultGravity{0.0f, -9.81f};
// A kinematic body moved further than this in one step jumps there instead of sweeping along.
constexpr float kTeleportDistance = 2.0f;
// How far from the origin, and how large, anything handed to Box2D may be: far beyond any level,
// far below where its sums overflow. Positions, sizes and angles past it (or not numbers at all)
// never reach Box2D: the body or the piece is left out, with one error line.
constexpr float kReach = 1e6f;

bool usable(float v) { return std::abs(v) <= kReach; }  // false for NaN
bool usable(glm::vec2 p) { return usable(p.x) && usable(p.y); }
// A body rising faster than this through a one-way platform passes.
constexpr float kPassingSpeed = 0.05f;

b2Vec2 toB2(glm::vec2 v) { return {v.x, v.y}; }
glm::vec2 toGlm(b2Vec2 v) { return {v.x, v.y}; }

// A 2D transform whose matrix may hold scale, mirroring and shear as well as rotation.
struct Affine {
    glm::mat2 m{1.0f};
    glm::vec2 t{0.0f};
    glm::vec2 apply(glm::vec2 p) const { return m * p + t; }
};

// Keeps the x and y parts of the object's axes. An object given half a turn about y gets the x
// column (-1, 0), so its outline comes out mirrored.
Affine worldAffine(const Transform& t) {
    const glm::mat4 w = t.localToWorld();
    Affine a;
    a.m = glm::mat2{glm::vec2(w[0]), glm::vec2(w[1])};
    a.t = glm::vec2(w[3]);
    return a;
}

struct Pose {
    glm::vec2 position{0.0f};
    float angle = 0.0f;  // radians
};

// The body's angle is the turn of the object's x axis about z; for an object turned over (half a
// turn about x or y) it is the turn of its y axis, so a character facing left keeps an upright body.
Pose poseOf(const Transform& t) {
    const glm::mat3 r = glm::mat3_cast(t.rotation());
    const glm::vec2 ex(r[0]), ey(r[1]);
    // Negative when the object is turned over. Half a turn about y gives ex = (-1, 0), ey = (0, 1)
    // and det = -1, so the angle is atan2(0, 1) = 0; the x axis would have given half a turn.
    const float det = ex.x * ey.y - ex.y * ey.x;
    Pose p;
    p.position = glm::vec2(t.position());
    p.angle = det >= 0.0f ? std::atan2(ex.y, ex.x) : std::atan2(-ey.x, ey.y);
    return p;
}

// Expresses a collider's world transform in the body's frame. A Pose has no scale, so scale and
// mirroring stay in the result and end up in the fixture: on a body at (5, 0) with scale 2, the
// local corner (1, 0) becomes (2, 0).
Affine relativeTo(const Pose& body, const Affine& world) {
    const float c = std::cos(body.angle), s = std::sin(body.angle);
    const glm::mat2 inv{glm::vec2(c, -s), glm::vec2(s, c)};  // rotation by -angle
    Affine a;
    a.m = inv * world.m;
    a.t = inv * (world.t - body.position);
    return a;
}

// The tolerance grows with the values: about 1e-5 near zero and about 0.02 near 1000.
// syncCollider() relies on it so that rounding in relativeTo(), which shifts as a body turns,
// doesn't rebuild fixtures.
bool close(float a, float b) { return std::abs(a - b) <= 1e-5f * (1.0f + std::abs(a) + std::abs(b)); }

// Gives the short way round: a turn from 170 to -170 degrees is a difference of -340, which
// becomes +20.
float wrapAngle(float a) {
    constexpr float pi = 3.14159265358979f;
    while (a > pi) a -= 2 * pi;
    while (a < -pi) a += 2 * pi;
    return a;
}

// Reads back the pointer that build() stores in each fixture.
Collider2D* colliderOf(b2Fixture* f) { return reinterpret_cast<Collider2D*>(f->GetUserData().pointer); }

b2BodyType toB2(RigidbodyType2D t) {
    switch (t) {
        case RigidbodyType2D::Kinematic: return b2_kinematicBody;
        case RigidbodyType2D::Static: return b2_staticBody;
        default: return b2_dynamicBody;
    }
}

// Welds near points and returns the convex hull, counter-clockwise; empty when degenerate. Pieces
// have at most eight corners, so everything stays on the stack.
ShapePoints convexHull(const ShapePoints& pts) {
    std::array<glm::vec2, ShapePoints::kCapacity> unique;
    size_t n = 0;
    for (glm::vec2 p : pts) {
        bool dup = false;
        // Box2D welds corners closer than half its linear slop, and asserts when fewer than three remain.
        constexpr float weld = 0.5f * b2_linearSlop;
        for (size_t i = 0; i < n; ++i) dup = dup || glm::dot(p - unique[i], p - unique[i]) < weld * weld;
        if (!dup) unique[n++] = p;
    }
    if (n < 3) return {};
    // The hull passes below need the corners ordered by x, then y.
    std::sort(unique.begin(), unique.begin() + long(n),
              [](glm::vec2 a, glm::vec2 b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
    // Positive when o, a, b turn left, zero when they lie on one line.
    auto cross = [](glm::vec2 o, glm::vec2 a, glm::vec2 b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); };
    std::array<glm::vec2, 2 * ShapePoints::kCapacity> hull;
    size_t k = 0;
    // The lower edge, from left to right. A corner that makes no left turn is popped, so corners
    // in the middle of a straight side go too.
    for (size_t i = 0; i < n; ++i) {
        while (k >= 2 && cross(hull[k - 2], hull[k - 1], unique[i]) <= 0) --k;
        hull[k++] = unique[i];
    }
    // The upper edge, back from right to left. Starting t at k + 1 keeps this pass from popping
    // the finished lower edge.
    for (size_t i = n - 1, t = k + 1; i > 0; --i) {
        while (k >= t && cross(hull[k - 2], hull[k - 1], unique[i - 1]) <= 0) --k;
        hull[k++] = unique[i - 1];
    }
    // The second pass ends on the starting corner again, so that one is not counted: a square
    // leaves k = 5 and size = 4.
    const size_t size = k - 1;
    if (size < 3 || size > size_t(b2_maxPolygonVertices)) return {};
    float area = 0;
    for (size_t i = 0; i < size; ++i) {
        const glm::vec2 a = hull[i], b = hull[(i + 1) % size];
        area += a.x * b.y - a.y * b.x;
    }
    // The sum is twice the area, hence the half. A sliver this thin counts as degenerate.
    if (area * 0.5f < 1e-6f) return {};
    return ShapePoints(hull.begin(), hull.begin() + long(size));
}

// Shared ownership of a collider and its object. Pairs and reports also hold raw pointers, and
// these stay valid as long as the Keep beside them.
struct Keep {
    std::shared_ptr<Component> collider;
    std::shared_ptr<GameObject> object;
};

Keep keep(Collider2D* c) {
    return Keep{c->sharedFromThisBase(), c->gameObject().sharedFromThisBase()};
}

using PairKey = std::pair<uint64_t, uint64_t>;

// Because it keeps both sides alive, a pair from the last step can still be used for an exit
// report after one of them was destroyed.
struct PairState {
    PairKey key;
    Collider2D* a = nullptr;  // lower id
    Collider2D* b = nullptr;
    Keep keepA, keepB;
    uint32_t firstContact = 0, contactCount = 0;  // in the set's contact list
};

// The pairs of one step, sorted by key, their contact points in one list (normals as reported to
// a). Rebuilt every step into storage that keeps its capacity.
struct PairSet {
    std::vector<PairState> pairs;
    std::vector<ContactPoint2D> contacts;

    void clear() {
        pairs.clear();
        contacts.clear();
    }
    // A binary search, which works because mergeTouches() adds the pairs in key order.
    bool contains(const PairKey& k) const {
        const auto at = std::lower_bound(pairs.begin(), pairs.end(), k,
                                         [](const PairState& s, const PairKey& key) { return s.key < key; });
        return at != pairs.end() && at->key == k;
    }
};

// One touching or overlapping pair as found, before the pairs are sorted and merged.
struct ContactTouch {
    PairKey key;
    uint32_t order = 0;  // finding order, which keeps a pair's points in Box2D's order
    Collider2D* a = nullptr;  // lower id
    Collider2D* b = nullptr;
    int pointCount = 0;
    ContactPoint2D points[b2_maxManifoldPoints];
};

enum class ReportKind { CollisionEnter, CollisionStay, CollisionExit, TriggerEnter, TriggerStay, TriggerExit };

struct Report {
    ReportKind kind = ReportKind::CollisionStay;
    Keep ours, other;
    Collision2D collision;
};

// Reports waiting for delivery. Slots are reused from step to step, so their contact lists keep
// their storage; clear() lets go of the objects the reports held.
struct ReportQueue {
    std::vector<Report> slots;
    size_t size = 0;

    // The slot still holds values from an earlier use, so the caller must set every field. The
    // reference lasts until the next call, which may move the slots.
    Report& next() {
        if (size == slots.size()) slots.emplace_back();
        return slots[size++];
    }
    void clear() {
        for (size_t i = 0; i < size; ++i) {
            slots[i].ours = {};
            slots[i].other = {};
            slots[i].collision.contacts.clear();
        }
        size = 0;
    }
};

}  // namespace

class PhysicsWorld {
public:
    // Every pair collides until told otherwise; the game never calls reset() before its first step.
    PhysicsWorld(Physics2D& owner, SceneChanges& changes) : owner(owner), changes(changes), filter(*this) {
        for (uint32_t& row : matrix) row = ~0u;
        makeWorld();
    }
    // Bodies and colliders that outlive the world (held elsewhere) find themselves unregistered.
    ~PhysicsWorld() { forgetAll(); }
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    void makeWorld() {
        world = std::make_unique<b2World>(toB2(gravity));
        world->SetAllowSleeping(false);  // moved walls and switched layers must reach resting bodies
        world->SetContactListener(&listener);
        world->SetContactFilter(&filter);
        b2BodyDef def;
        def.type = b2_staticBody;
        // The shared static body stays at the origin without rotation, so the world outline of a
        // collider without a Rigidbody2D can be used on it as it is.
        ground = world->CreateBody(&def);
    }

    void forgetAll() {
        for (Collider2D* c : colliders)
            if (c) forgetFixtures(*c), c->registered_ = false, c->physics_ = nullptr;
        for (Rigidbody2D* rb : bodies)
            if (rb) rb->body_ = nullptr, rb->registered_ = false, rb->physics_ = nullptr;
        colliders.clear();
        bodies.clear();
        colliderHoles = bodyHoles = 0;
    }

    void reset() {
        forgetAll();
        solidPairs.clear();
        triggerPairs.clear();
        queue.clear();
        gravity = kDefaultGravity;
        for (uint32_t& row : matrix) row = ~0u;
        world.reset();
        listener.refused.clear();
        syncedChanges = ~0ull;
        makeWorld();
    }

    // --- registration ---
    // Bodies and colliders stay in creation order. One that goes leaves a hole, filled in by
    // compact() at the start of the next sync: unloading a level of thousands costs no more per
    // object than loading it.
    void add(Rigidbody2D& rb) {
        if (rb.registered_) return;
        rb.registered_ = true;
        rb.physics_ = &owner;
        ++bodyGeneration;
        rb.slot_ = bodies.size();
        bodies.push_back(&rb);
    }
    void remove(Rigidbody2D& rb) {
        if (!rb.registered_) return;
        rb.registered_ = false;
        rb.physics_ = nullptr;
        ++bodyGeneration;
        bodies[rb.slot_] = nullptr;
        ++bodyHoles;
        if (b2Body* body = rb.body_) {
            // The colliders built on this body, found through its own fixture list.
            while (b2Fixture* f = body->GetFixtureList()) {
                Collider2D* c = colliderOf(f);
                if (c && c->body_ == body) destroyFixtures(*c);
                else body->DestroyFixture(f);
            }
            world->DestroyBody(body);
            rb.body_ = nullptr;
            ++fixtureGeneration;
        }
    }
    void add(Collider2D& c) {
        if (c.registered_) return;
        c.registered_ = true;
        c.physics_ = &owner;
        c.id_ = nextId++;
        c.slot_ = colliders.size();
        colliders.push_back(&c);
    }
    void remove(Collider2D& c) {
        if (!c.registered_) return;
        c.registered_ = false;
        c.physics_ = nullptr;
        destroyFixtures(c);
        colliders[c.slot_] = nullptr;
        ++colliderHoles;
    }
    template <class T>
    static void compact(std::vector<T*>& list, size_t& holes) {
        if (holes == 0) return;
        size_t n = 0;
        for (T* x : list)
            if (x) {
                x->slot_ = n;
                list[n++] = x;
            }
        list.resize(n);
        holes = 0;
    }

    // --- bringing Box2D up to date with the scene ---
    void sync(bool forStep, float dt) {
        // A query right after a sync with nothing moved or switched since finds the world as it was.
        if (!forStep && syncedChanges == changes.count()) return;
        // Nothing noted since the last sync: no collider moved, turned, came, went, switched or
        // changed layer, so of each only its own fields can differ from what was built.
        const bool unnoted = syncedChanges == changes.count();
        compact(bodies, bodyHoles);
        compact(colliders, colliderHoles);
        for (Rigidbody2D* rb : bodies) syncBody(*rb, forStep);
        for (Collider2D* c : colliders)
            if (!unnoted || !fieldsAsBuilt(*c)) syncCollider(*c);
        for (Rigidbody2D* rb : bodies)
            if (rb->body_ && rb->massDirty_) applyMass(*rb);
        if (forStep) prepareStep(dt);
        syncedChanges = changes.count();
    }

    void syncBody(Rigidbody2D& rb, bool forStep) {
        GameObject& o = rb.gameObject();
        Transform& t = o.transform();
        const bool want = !rb.isDestroying() && o.activeInHierarchy();
        t.setQuietMoves(want && rb.bodyType == RigidbodyType2D::Kinematic);
        if (!rb.body_) {
            if (!want) return;
            const Pose p = poseOf(t);
            if (!usablePose(rb, p)) return;
            b2BodyDef d;
            d.type = toB2(rb.bodyType);
            d.position = toB2(p.position);
            d.angle = p.angle;
            d.linearVelocity = toB2(rb.pendingVelocity_);
            d.angularVelocity = rb.pendingAngularVelocity_;
            d.fixedRotation = rb.freezeRotation();
            d.gravityScale = rb.gravityScale;
            d.linearDamping = rb.linearDrag;
            d.angularDamping = rb.angularDrag;
            d.enabled = rb.simulated;
            d.userData.pointer = reinterpret_cast<uintptr_t>(&rb);
            rb.body_ = world->CreateBody(&d);
            rb.syncedStamp_ = t.changeStamp();
            rb.syncedPosition_ = p.position;
            rb.syncedAngle_ = p.angle;
            rb.massDirty_ = true;
        }
        b2Body* b = rb.body_;
        const bool enabled = want && rb.simulated;
        if (b->IsEnabled() != enabled) {
            b->SetEnabled(enabled);
            ++fixtureGeneration;
        }
        if (!want) return;
        const b2BodyType type = toB2(rb.bodyType);
        if (b->GetType() != type) {
            b->SetType(type);
            ++fixtureGeneration;
            rb.massDirty_ = true;
        }
        if (b->GetGravityScale() != rb.gravityScale) b->SetGravityScale(rb.gravityScale);
        if (b->GetLinearDamping() != rb.linearDrag) b->SetLinearDamping(rb.linearDrag);
        if (b->GetAngularDamping() != rb.angularDrag) b->SetAngularDamping(rb.angularDrag);
        if (b->IsFixedRotation() != rb.freezeRotation()) {
            b->SetFixedRotation(rb.freezeRotation());
            rb.massDirty_ = true;
        }
        if (rb.appliedMass_ != rb.mass) rb.massDirty_ = true;

        const uint64_t stamp = t.changeStamp();
        if (stamp != rb.syncedStamp_ && type == b2_kinematicBody && !forStep) return;  // the step sweeps it there
        const Pose p = stamp != rb.syncedStamp_ ? poseOf(t) : Pose{};
        if (stamp != rb.syncedStamp_ && usablePose(rb, p)) {
            if (type == b2_kinematicBody) {
                // Swept there by the step, carrying what stands on it.
                if (glm::length(p.position - toGlm(b->GetPosition())) > kTeleportDistance) {
                    b->SetTransform(toB2(p.position), p.angle);
                } else {
                    rb.driven_ = true;
                    rb.driveTarget_ = p.position;
                    rb.driveAngle_ = p.angle;
                }
            } else {
                b->SetTransform(toB2(p.position), p.angle);
                if (type == b2_staticBody) ++fixtureGeneration;
            }
            rb.syncedStamp_ = stamp;
            rb.syncedPosition_ = p.position;
            rb.syncedAngle_ = p.angle;
        }
        if (rb.hasMoveTarget_ && !usable(rb.moveTarget_)) rb.hasMoveTarget_ = false;
        if (rb.hasRotationTarget_ && !usable(rb.rotationTarget_)) rb.hasRotationTarget_ = false;
        if (forStep && (rb.hasMoveTarget_ || rb.hasRotationTarget_)) {
            const glm::vec2 target = rb.hasMoveTarget_ ? rb.moveTarget_ : toGlm(b->GetPosition());
            const float angle = rb.hasRotationTarget_ ? rb.rotationTarget_ : b->GetAngle();
            if (type == b2_staticBody) {
                b->SetTransform(toB2(target), angle);
                ++fixtureGeneration;
            } else {
                rb.driven_ = true;
                rb.driveTarget_ = target;
                rb.driveAngle_ = angle;
            }
            rb.hasMoveTarget_ = rb.hasRotationTarget_ = false;
        }
    }

    // Whether Box2D can take the object's place; said once per body when it cannot.
    static bool usablePose(Rigidbody2D& rb, const Pose& p) {
        if (usable(p.position) && usable(p.angle)) return true;
        if (!rb.poseRefused_)
            rb.gameObject().world().engine().log.error("physics: " + rb.gameObject().name() + " is placed out of reach (" + std::to_string(p.position.x) +
                       ", " + std::to_string(p.position.y) + "); its body stays where it was");
        rb.poseRefused_ = true;
        return false;
    }

    static void refuseShape(Collider2D& c, const char* what) {
        if (!c.shapeRefused_)
            c.gameObject().world().engine().log.error(std::string("physics: a piece of ") + c.gameObject().name() + "'s collider is left out: " + what);
        c.shapeRefused_ = true;
    }

    // Gives the body its configured mass while keeping the rotational behaviour of its outline.
    // Fixtures have density 1, so Box2D's own mass equals the area. A 2 by 1 box has area 2 and
    // inertia 0.833; with mass 6 the factor is 3 and the inertia becomes 2.5.
    void applyMass(Rigidbody2D& rb) {
        b2Body* b = rb.body_;
        rb.massDirty_ = false;
        rb.appliedMass_ = rb.mass;
        // Static and kinematic bodies have no mass in Box2D. A later change of type sets
        // massDirty_ again and brings the body back here.
        if (b->GetType() != b2_dynamicBody) return;
        b->ResetMassData();
        b2MassData md;
        b->GetMassData(&md);
        // Box2D would replace a mass of zero or less by 1, so a tiny one stands in for it.
        const float mass = rb.mass > 0.0f ? rb.mass : 1e-4f;
        const glm::vec2 areaCenter = toGlm(md.center);
        float inertia = 0.0f;
        // Box2D gives the inertia about the body's origin. Taking off mass times squared distance
        // moves it to the centre of mass; the same term is added back below for the centre finally
        // used.
        if (md.mass > 0.0f) inertia = (md.I - md.mass * glm::dot(areaCenter, areaCenter)) * (mass / md.mass);
        const glm::vec2 center = rb.hasCustomCenter_ ? rb.customCenter_ : areaCenter;
        b2MassData out;
        out.mass = mass;
        out.center = toB2(center);
        // Without shapes (a body switched back on before its colliders) there is no rotational
        // inertia; Box2D asserts on an inertia that is not positive about the centre.
        out.I = inertia > 1e-6f ? inertia + mass * glm::dot(center, center) : 0.0f;
        b->SetMassData(&out);
    }

    // The nearest body on the object or a parent; one that is being destroyed is passed over, so
    // its colliders move on to the next.
    static Rigidbody2D* bodyFor(const Collider2D& c) {
        for (const GameObject* o = &c.gameObject(); o; o = o->parent())
            if (Rigidbody2D* rb = o->GetComponent<Rigidbody2D>())
                if (!rb->isDestroying()) return rb;
        return nullptr;
    }

    // Whether nothing the collider's pieces depend on has changed since the last full sync: its
    // body, its place relative to the body, its fields and its layer. Effectors are read each time.
    bool upToDate(const Collider2D& c) const {
        if (!c.synced_ || !c.body_ || c.usedByEffector || c.builtUsedByEffector_) return false;
        if (c.syncedBodies_ != bodyGeneration || c.isDestroying() || !c.isActiveAndEnabled()) return false;
        const Rigidbody2D* rb = c.syncedRb_;
        if (rb ? rb->isDestroying() || rb->body_ != c.body_ : c.body_ != ground) return false;
        if (rb && &rb->gameObject() == &c.gameObject()) {
            if (c.transform().orientationStamp() != c.syncedStamp_) return false;
        } else {
            if (c.transform().changeStamp() != c.syncedStamp_) return false;
            if (rb && rb->transform().changeStamp() != c.syncedBodyStamp_) return false;
        }
        if (c.offset != c.builtOffset_ || c.isTrigger != c.builtTrigger_ || c.friction != c.builtFriction_ ||
            c.bounciness != c.builtBounciness_ || !c.outlineAsBuilt())
            return false;
        const int layer = c.gameObject().layer();
        return c.filterLayer_ == layer && c.filterMask_ == matrix[layer];
    }

    // The part of upToDate() that nothing notes: the collider's own fields.
    static bool fieldsAsBuilt(const Collider2D& c) {
        return c.synced_ && c.body_ && !c.usedByEffector && !c.builtUsedByEffector_ && c.offset == c.builtOffset_ &&
               c.isTrigger == c.builtTrigger_ && c.friction == c.builtFriction_ &&
               c.bounciness == c.builtBounciness_ && c.outlineAsBuilt();
    }

    void syncCollider(Collider2D& c) {
        if (upToDate(c)) return;
        c.synced_ = false;
        const bool want = !c.isDestroying() && c.isActiveAndEnabled();
        Rigidbody2D* rb = nullptr;
        if (want) {
            // The body found last time holds while no body has come or gone and it is not going.
            const bool known = c.syncedBodies_ == bodyGeneration && c.body_ && (!c.syncedRb_ || !c.syncedRb_->isDestroying());
            rb = known ? c.syncedRb_ : bodyFor(c);
        }
        b2Body* target = !want ? nullptr : rb ? rb->body_ : ground;
        if (!target) {
            destroyFixtures(c);
            return;
        }
        scratch.clear();
        c.shapes(scratch);
        const Affine world = worldAffine(c.transform());
        const Affine rel = rb ? relativeTo(poseOf(rb->transform()), world) : world;
        const float affine[6] = {rel.m[0][0], rel.m[0][1], rel.m[1][0], rel.m[1][1], rel.t.x, rel.t.y};
        bool same = c.body_ == target && scratch == c.builtShapes_ && c.builtTrigger_ == c.isTrigger &&
                    c.builtFriction_ == c.friction && c.builtBounciness_ == c.bounciness;
        for (int i = 0; i < 6 && same; ++i) same = close(affine[i], c.builtAffine_[i]);
        if (!same) {
            destroyFixtures(c);
            build(c, target, rel);
            std::copy(affine, affine + 6, c.builtAffine_);
            c.builtShapes_ = scratch;
            c.builtTrigger_ = c.isTrigger;
            c.builtFriction_ = c.friction;
            c.builtBounciness_ = c.bounciness;
            c.attached_.reset(rb);
            if (rb) rb->massDirty_ = true;
        }
        c.builtOffset_ = c.offset;
        c.builtUsedByEffector_ = c.usedByEffector;
        c.rememberOutline();
        c.syncedRb_ = rb;
        c.syncedBodies_ = bodyGeneration;
        const bool onBodyObject = rb && &rb->gameObject() == &c.gameObject();
        c.syncedStamp_ = onBodyObject ? c.transform().orientationStamp() : c.transform().changeStamp();
        c.syncedBodyStamp_ = rb && !onBodyObject ? rb->transform().changeStamp() : 0;
        c.synced_ = true;
        const int layer = c.gameObject().layer();
        if (c.filterLayer_ != layer || c.filterMask_ != matrix[layer]) {
            c.filterLayer_ = layer;
            c.filterMask_ = matrix[layer];
            for (b2Fixture* f : c.fixtures_) f->Refilter();
        }
        c.effector_ = nullptr;
        if (c.usedByEffector)
            if (const PlatformEffector2D* e = c.GetComponent<PlatformEffector2D>())
                if (e->isActiveAndEnabled() && e->useOneWay) {
                    const glm::mat3 r = glm::mat3_cast(e->transform().rotation());
                    glm::vec2 up(r[1]);
                    up = glm::length(up) > 1e-6f ? glm::normalize(up) : glm::vec2(0, 1);
                    const float off = glm::radians(e->rotationalOffset);
                    up = glm::vec2(std::cos(off) * up.x - std::sin(off) * up.y, std::sin(off) * up.x + std::cos(off) * up.y);
                    c.effector_ = e;
                    c.effectorUp_ = up;
                    c.effectorMinDot_ = std::cos(glm::radians(std::clamp(e->surfaceArc, 0.0f, 360.0f) * 0.5f)) + 1e-3f;
                    c.effectorMask_ = e->useColliderMask ? e->colliderMask : ~0u;
                }
    }

    void build(Collider2D& c, b2Body* body, const Affine& rel) {
        c.body_ = body;
        const float scale = std::max(glm::length(rel.m[0]), glm::length(rel.m[1]));
        for (const ColliderShape& s : scratch) {
            b2FixtureDef fd;
            fd.density = 1.0f;
            fd.friction = c.friction;
            fd.restitution = c.bounciness;
            fd.isSensor = c.isTrigger;
            fd.userData.pointer = reinterpret_cast<uintptr_t>(&c);
            b2CircleShape circle;
            b2PolygonShape polygon;
            if (s.circle) {
                const float r = s.radius * scale;
                if (!usable(rel.apply(s.center)) || !usable(r)) {
                    refuseShape(c, "out of reach");
                    continue;
                }
                if (!(r > 1e-4f)) continue;
                circle.m_p = toB2(rel.apply(s.center));
                circle.m_radius = r;
                fd.shape = &circle;
            } else {
                ShapePoints pts;
                bool reachable = true;
                for (glm::vec2 p : s.points) {
                    pts.push_back(rel.apply(p));
                    reachable = reachable && usable(rel.apply(p));
                }
                if (!reachable) {
                    refuseShape(c, "out of reach");
                    continue;
                }
                const ShapePoints hull = convexHull(pts);
                if (hull.empty()) continue;
                b2Vec2 v[b2_maxPolygonVertices];
                for (size_t i = 0; i < hull.size(); ++i) v[i] = toB2(hull[i]);
                polygon.Set(v, int32(hull.size()));
                fd.shape = &polygon;
            }
            c.fixtures_.push_back(body->CreateFixture(&fd));
        }
        ++fixtureGeneration;
        c.filterLayer_ = -1;  // filter applied by the caller
    }

    void destroyFixtures(Collider2D& c) {
        if (c.body_) {
            for (b2Fixture* f : c.fixtures_) c.body_->DestroyFixture(f);
            if (Rigidbody2D* rb = c.attached_.get()) rb->massDirty_ = true;
            ++fixtureGeneration;
        }
        forgetFixtures(c);
    }
    static void forgetFixtures(Collider2D& c) {
        c.synced_ = false;
        c.fixtures_.clear();
        c.body_ = nullptr;
        c.builtShapes_.clear();
        c.filterLayer_ = -1;
        c.effector_ = nullptr;
    }

    void prepareStep(float dt) {
        for (Rigidbody2D* rb : bodies) {
            if (!rb) continue;
            b2Body* b = rb->body_;
            if (!b || !b->IsEnabled()) continue;
            b2Vec2 v = b->GetLinearVelocity();
            if (rb->driven_) {
                rb->savedVelocity_ = toGlm(v);
                rb->savedAngularVelocity_ = b->GetAngularVelocity();
                v = toB2((rb->driveTarget_ - toGlm(b->GetPosition())) / dt);
                b->SetAngularVelocity(wrapAngle(rb->driveAngle_ - b->GetAngle()) / dt);
            }
            rb->preStepPosition_ = toGlm(b->GetPosition());
            if (hasConstraint(rb->constraints, RigidbodyConstraints2D::FreezePositionX)) v.x = 0.0f;
            if (hasConstraint(rb->constraints, RigidbodyConstraints2D::FreezePositionY)) v.y = 0.0f;
            b->SetLinearVelocity(v);
            if (rb->pendingForce_ != glm::vec2(0.0f)) {
                b->ApplyForceToCenter(toB2(rb->pendingForce_), true);
                rb->pendingForce_ = glm::vec2(0.0f);
            }
            rb->preStepVelocity_ = toGlm(v);
        }
    }

    void finishStep() {
        movedParents = false;
        for (Rigidbody2D* rb : bodies) {
            if (!rb) continue;
            b2Body* b = rb->body_;
            if (!b || !b->IsEnabled()) continue;
            if (rb->driven_) {
                b->SetTransform(toB2(rb->driveTarget_), rb->driveAngle_);
                b->SetLinearVelocity(toB2(rb->savedVelocity_));
                b->SetAngularVelocity(rb->savedAngularVelocity_);
                rb->driven_ = false;
            }
            const bool fx = hasConstraint(rb->constraints, RigidbodyConstraints2D::FreezePositionX);
            const bool fy = hasConstraint(rb->constraints, RigidbodyConstraints2D::FreezePositionY);
            if (fx || fy) {
                b2Vec2 p = b->GetPosition(), v = b->GetLinearVelocity();
                if (fx) p.x = rb->preStepPosition_.x, v.x = 0.0f;
                if (fy) p.y = rb->preStepPosition_.y, v.y = 0.0f;
                b->SetTransform(p, b->GetAngle());
                b->SetLinearVelocity(v);
            }
            if (b->GetType() == b2_staticBody) continue;
            const glm::vec2 pos = toGlm(b->GetPosition());
            const float angle = b->GetAngle();
            Transform& t = rb->transform();
            if (pos != rb->syncedPosition_ || angle != rb->syncedAngle_) {
                if (angle != rb->syncedAngle_)
                    t.setRotation(glm::angleAxis(angle - rb->syncedAngle_, glm::vec3(0, 0, 1)) * t.rotation());
                t.setPosition(glm::vec3(pos, t.position().z));
                rb->syncedPosition_ = pos;
                rb->syncedAngle_ = angle;
                movedParents = movedParents || t.childCount() > 0;
            }
            rb->syncedStamp_ = t.changeStamp();
        }
    }

    // --- contacts ---
    // Box2D's own filter bits are 16 wide; the 32 layers go through the matrix here instead.
    struct LayerFilter : b2ContactFilter {
        const PhysicsWorld& physics;
        explicit LayerFilter(const PhysicsWorld& physics) : physics(physics) {}
        bool ShouldCollide(b2Fixture* fa, b2Fixture* fb) override {
            return physics.layersCollide(colliderOf(fa)->filterLayer_, colliderOf(fb)->filterLayer_);
        }
    };

    // Box2D enables every contact again each step, so the platform says no on every call; a contact
    // once refused stays refused until it ends, so a body half-way through is never popped on top.
    struct Listener : b2ContactListener {
        // Contacts the platform turned down. PreSolve comes for touching contacts, and Box2D calls
        // EndContact before it frees a touching contact, so no entry outlives its contact.
        std::vector<b2Contact*> refused;
        void PreSolve(b2Contact* contact, const b2Manifold*) override {
            if (std::find(refused.begin(), refused.end(), contact) != refused.end()) {
                contact->SetEnabled(false);
                return;
            }
            b2Fixture* fa = contact->GetFixtureA();
            b2Fixture* fb = contact->GetFixtureB();
            // Either collider may be the platform, so both ways round are asked; a single no
            // refuses the contact.
            if (!passes(contact, fa, fb, true) || !passes(contact, fb, fa, false)) {
                contact->SetEnabled(false);
                refused.push_back(contact);
            }
        }
        void EndContact(b2Contact* contact) override {
            refused.erase(std::remove(refused.begin(), refused.end(), contact), refused.end());
        }
        // False when `platform` is a one-way platform that this contact comes through from below or the side.
        static bool passes(b2Contact* contact, b2Fixture* platformFixture, b2Fixture* otherFixture, bool platformIsA) {
            const Collider2D* platform = colliderOf(platformFixture);
            const Collider2D* other = colliderOf(otherFixture);
            if (!platform->effector_) return true;
            const int layer = other->gameObject().layer();
            // For layers outside the mask the platform is solid from all sides.
            if (!((platform->effectorMask_ >> layer) & 1u)) return true;
            b2WorldManifold wm;
            contact->GetWorldManifold(&wm);
            glm::vec2 n = toGlm(wm.normal);  // from A to B
            if (!platformIsA) n = -n;         // now from the platform towards the other body
            const glm::vec2 up = platform->effectorUp_;
            // The contact lies outside the platform's surface arc: the other body is at a side or
            // below.
            if (glm::dot(n, up) < platform->effectorMinDot_) return false;
            const b2Vec2 at = contact->GetManifold()->pointCount > 0 ? wm.points[0] : otherFixture->GetBody()->GetWorldCenter();
            // Speed relative to the platform at the contact point, so a body riding a rising
            // platform counts as still.
            const glm::vec2 rel = toGlm(otherFixture->GetBody()->GetLinearVelocityFromWorldPoint(at) -
                                        platformFixture->GetBody()->GetLinearVelocityFromWorldPoint(at));
            // Landing at -3 along up is held and a jump at +2 passes. The small allowance keeps
            // the jitter of a resting body from reading as a jump.
            return glm::dot(rel, up) <= kPassingSpeed;
        }
    };

    // Smaller id first, so a pair has the same key whichever way round it was found.
    static PairKey keyOf(const Collider2D* x, const Collider2D* y) {
        return x->id_ < y->id_ ? PairKey{x->id_, y->id_} : PairKey{y->id_, x->id_};
    }

    // Records one find. The reference lasts until the next call, which may move the list, so the
    // points must be filled in before that.
    ContactTouch& touch(Collider2D* x, Collider2D* y) {
        ContactTouch& t = touches.emplace_back();
        t.key = keyOf(x, y);
        t.order = uint32_t(touches.size());
        t.a = x->id_ < y->id_ ? x : y;
        t.b = t.a == x ? y : x;
        return t;
    }

    // Sorts what touch() found into `out`, one entry per pair, points in the order found.
    void mergeTouches(PairSet& out) {
        std::sort(touches.begin(), touches.end(),
                  [](const ContactTouch& l, const ContactTouch& r) { return l.key != r.key ? l.key < r.key : l.order < r.order; });
        for (const ContactTouch& t : touches) {
            // One pair can be found several times: colliders of several pieces touch more than
            // once, and two triggers find each other from both sides. Sorting puts these finds
            // next to each other, so they merge into one pair and their points form one unbroken
            // run.
            if (out.pairs.empty() || out.pairs.back().key != t.key) {
                PairState& s = out.pairs.emplace_back();
                s.key = t.key;
                s.a = t.a;
                s.b = t.b;
                s.keepA = keep(t.a);
                s.keepB = keep(t.b);
                s.firstContact = uint32_t(out.contacts.size());
            }
            PairState& s = out.pairs.back();
            for (int i = 0; i < t.pointCount; ++i) out.contacts.push_back(t.points[i]);
            s.contactCount += uint32_t(t.pointCount);
        }
        touches.clear();
    }

    static bool onRigidbody(const Collider2D& c) { return c.attached_.get() != nullptr; }

    void touchingSolids(PairSet& out) {
        for (b2Contact* c = world->GetContactList(); c; c = c->GetNext()) {
            // A contact refused by a one-way platform is disabled, so it gives no report.
            if (!c->IsTouching() || !c->IsEnabled()) continue;
            b2Fixture* fa = c->GetFixtureA();
            b2Fixture* fb = c->GetFixtureB();
            if (fa->IsSensor() || fb->IsSensor()) continue;
            Collider2D* ca = colliderOf(fa);
            Collider2D* cb = colliderOf(fb);
            if (ca == cb) continue;
            ContactTouch& t = touch(ca, cb);
            b2WorldManifold wm;
            c->GetWorldManifold(&wm);
            // Box2D's normal points from A to B; the lower-id collider's report points towards it.
            const glm::vec2 n = ca == t.a ? -toGlm(wm.normal) : toGlm(wm.normal);
            t.pointCount = std::min(c->GetManifold()->pointCount, int32(b2_maxManifoldPoints));
            for (int i = 0; i < t.pointCount; ++i) t.points[i] = ContactPoint2D{toGlm(wm.points[i]), n};
        }
        mergeTouches(out);
    }

    struct FixtureList : b2QueryCallback {
        std::vector<b2Fixture*> found;
        // True asks Box2D to go on with the search.
        bool ReportFixture(b2Fixture* f) override {
            found.push_back(f);
            return true;
        }
    };

    // A trigger piece and another piece where they stand now: a pair when they overlap, lie on
    // different bodies, one of them moves with a rigid body and their layers meet.
    void triggerTouch(b2Fixture* fa, b2Fixture* fb) {
        if (fa->GetBody() == fb->GetBody() || (!fa->IsSensor() && !fb->IsSensor())) return;
        Collider2D* ca = colliderOf(fa);
        Collider2D* cb = colliderOf(fb);
        if (ca == cb || (!onRigidbody(*ca) && !onRigidbody(*cb))) return;
        if (!layersCollide(ca->gameObject().layer(), cb->gameObject().layer())) return;
        if (!b2TestOverlap(fa->GetShape(), 0, fb->GetShape(), 0, fa->GetBody()->GetTransform(),
                           fb->GetBody()->GetTransform()))
            return;
        touch(ca, cb);
    }

    static bool inside(const b2AABB& box, const float outer[4]) {
        return box.lowerBound.x >= outer[0] && box.lowerBound.y >= outer[1] && box.upperBound.x <= outer[2] &&
               box.upperBound.y <= outer[3];
    }

    void overlappingTriggers(PairSet& out) {
        // Pairs with a dynamic body: Box2D keeps a contact for every such pair whose boxes meet,
        // trigger or not.
        for (b2Contact* k = world->GetContactList(); k; k = k->GetNext())
            if (k->GetFixtureA()->IsSensor() || k->GetFixtureB()->IsSensor()) triggerTouch(k->GetFixtureA(), k->GetFixtureB());
        // Pairs without one, which Box2D never pairs: found from the pieces on kinematic and static
        // rigid bodies. A trigger there looks round every step; any other piece keeps the trigger
        // pieces of still bodies around it, and looks again once it leaves that neighbourhood or a
        // piece anywhere came, went or jumped.
        for (Rigidbody2D* rb : bodies) {
            b2Body* b = rb ? rb->body_ : nullptr;
            if (!b || !b->IsEnabled() || b->GetType() == b2_dynamicBody) continue;
            for (b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext()) {
                Collider2D* c = colliderOf(f);
                if (f->IsSensor()) {
                    fixtureList.found.clear();
                    world->QueryAABB(&fixtureList, f->GetAABB(0));
                    for (b2Fixture* g : fixtureList.found)
                        if (g->GetBody()->GetType() != b2_dynamicBody) triggerTouch(f, g);
                    continue;
                }
                if (c->fixtures_.empty() || c->fixtures_.front() != f) continue;  // once per collider
                b2AABB box = c->fixtures_.front()->GetAABB(0);
                for (b2Fixture* piece : c->fixtures_) box.Combine(piece->GetAABB(0));
                if (c->candidateGeneration_ != fixtureGeneration || !inside(box, c->candidateBox_)) {
                    const b2Vec2 size = box.upperBound - box.lowerBound;
                    const float margin = 0.25f + 0.25f * std::max(size.x, size.y);
                    b2AABB wide;
                    wide.lowerBound = box.lowerBound - b2Vec2(margin, margin);
                    wide.upperBound = box.upperBound + b2Vec2(margin, margin);
                    fixtureList.found.clear();
                    world->QueryAABB(&fixtureList, wide);
                    c->triggerCandidates_.clear();
                    for (b2Fixture* g : fixtureList.found)
                        if (g->IsSensor() && g->GetBody() != b && g->GetBody()->GetType() == b2_staticBody)
                            c->triggerCandidates_.push_back(g);
                    c->candidateBox_[0] = wide.lowerBound.x;
                    c->candidateBox_[1] = wide.lowerBound.y;
                    c->candidateBox_[2] = wide.upperBound.x;
                    c->candidateBox_[3] = wide.upperBound.y;
                    c->candidateGeneration_ = fixtureGeneration;
                }
                for (b2Fixture* piece : c->fixtures_)
                    for (b2Fixture* g : c->triggerCandidates_) triggerTouch(piece, g);
            }
        }
        mergeTouches(out);
    }

    static glm::vec2 velocityOf(const Collider2D& c, bool beforeStep) {
        const Rigidbody2D* rb = c.attached_.get();
        // A collider without a body of its own counts as standing still.
        if (!rb || !rb->body_) return glm::vec2(0.0f);
        return beforeStep ? rb->preStepVelocity_ : toGlm(rb->body_->GetLinearVelocity());
    }

    // Fills one report for one side of the pair; callers queue it twice, once per side. The
    // contacts are read from `set`, which must be the set that `s` came from.
    void queueCollision(ReportKind kind, const PairSet& set, const PairState& s, bool toA) {
        Report& r = queue.next();
        r.kind = kind;
        r.ours = toA ? s.keepA : s.keepB;
        r.other = toA ? s.keepB : s.keepA;
        Collider2D* ours = toA ? s.a : s.b;
        Collider2D* other = toA ? s.b : s.a;
        Collision2D& col = r.collision;
        col.collider = other;
        col.otherCollider = ours;
        col.rigidbody = other->attached_.get();
        col.gameObject = &other->gameObject();
        col.contacts.clear();
        // An exit has no contact points: those in the old set belong to the step before.
        if (kind != ReportKind::CollisionExit)
            for (uint32_t i = 0; i < s.contactCount; ++i) {
                const ContactPoint2D& p = set.contacts[s.firstContact + i];
                // Points are stored with the normal as a's report needs it, so b's report gets it
                // reversed.
                col.contacts.push_back({p.point, toA ? p.normal : -p.normal});
            }
        // Enter compares the velocities from before the step; stay and exit use those after it.
        const bool before = kind == ReportKind::CollisionEnter;
        col.relativeVelocity = velocityOf(*ours, before) - velocityOf(*other, before);
    }

    void queueTrigger(ReportKind kind, const PairState& s) {
        for (const bool toA : {true, false}) {
            Report& r = queue.next();
            r.kind = kind;
            r.ours = toA ? s.keepA : s.keepB;
            r.other = toA ? s.keepB : s.keepA;
            // Trigger reports carry no collision; the slot keeps its contact list's storage.
            Collision2D& col = r.collision;
            col.collider = col.otherCollider = nullptr;
            col.rigidbody = nullptr;
            col.gameObject = nullptr;
            col.contacts.clear();
            col.relativeVelocity = glm::vec2(0.0f);
        }
    }

    // Compares this step's pairs with those of the last one: gone means exit, new means enter, in
    // both means stay. Exits are queued first, and solids come before triggers within each half.
    // Several steps without a dispatch add their reports one after another.
    void collectContacts() {
        solidsNow.clear();
        triggersNow.clear();
        touchingSolids(solidsNow);
        overlappingTriggers(triggersNow);
        for (const PairState& s : solidPairs.pairs)
            if (!solidsNow.contains(s.key)) {
                // Uses the old set, whose pair still holds both colliders even if one was
                // destroyed since.
                queueCollision(ReportKind::CollisionExit, solidPairs, s, true);
                queueCollision(ReportKind::CollisionExit, solidPairs, s, false);
            }
        for (const PairState& s : triggerPairs.pairs)
            if (!triggersNow.contains(s.key)) queueTrigger(ReportKind::TriggerExit, s);
        for (const PairState& s : solidsNow.pairs) {
            const ReportKind kind = solidPairs.contains(s.key) ? ReportKind::CollisionStay : ReportKind::CollisionEnter;
            queueCollision(kind, solidsNow, s, true);
            queueCollision(kind, solidsNow, s, false);
        }
        for (const PairState& s : triggersNow.pairs)
            queueTrigger(triggerPairs.contains(s.key) ? ReportKind::TriggerStay : ReportKind::TriggerEnter, s);
        // What was found now becomes the last step's state, and the old lists are reused for the
        // next step.
        std::swap(solidPairs, solidsNow);
        std::swap(triggerPairs, triggersNow);
        solidsNow.clear();  // the pairs of the step before let go of their objects now
        triggersNow.clear();
    }

    void deliverTo(GameObject& object, const Report& r) {
        if (object.isDestroyed()) return;
        // The components there now get the report, whatever a hook adds or removes meanwhile.
        const size_t first = held.size();
        // `held` works as a stack. A delivery started inside a hook adds its components after
        // these and cuts the list back to its own start, leaving this range as it was.
        held.insert(held.end(), object.components().begin(), object.components().end());
        const size_t last = held.size();
        struct Drop {
            std::vector<std::shared_ptr<Component>>& list;
            size_t first;
            // Runs on every way out, an exception from a hook included.
            ~Drop() { list.resize(first); }
        } drop{held, first};
        // keep() stored a Collider2D here, so the cast gives back its real type.
        Collider2D& other = static_cast<Collider2D&>(*r.other.collider);
        for (size_t i = first; i < last; ++i) {
            const std::shared_ptr<Component> c = held[i];  // a delivery inside a hook may move the list
            // An earlier hook of this same delivery may have destroyed the component.
            if (c->isDestroyed()) continue;
            switch (r.kind) {
                case ReportKind::CollisionEnter: c->OnCollisionEnter2D(r.collision); break;
                case ReportKind::CollisionStay: c->OnCollisionStay2D(r.collision); break;
                case ReportKind::CollisionExit: c->OnCollisionExit2D(r.collision); break;
                case ReportKind::TriggerEnter: c->OnTriggerEnter2D(other); break;
                case ReportKind::TriggerStay: c->OnTriggerStay2D(other); break;
                case ReportKind::TriggerExit: c->OnTriggerExit2D(other); break;
            }
        }
    }

    void deliverAll(const ReportQueue& reports) {
        for (size_t i = 0; i < reports.size; ++i) {
            const Report& r = reports.slots[i];
            Collider2D& ours = static_cast<Collider2D&>(*r.ours.collider);
            GameObject& object = *r.ours.object;
            deliverTo(object, r);
            if (Rigidbody2D* rb = ours.attached_.get())
                if (&rb->gameObject() != &object) deliverTo(rb->gameObject(), r);
        }
    }

    void dispatch() {
        if (dispatching) {
            // A hook asked for delivery again: what has been queued since goes out now.
            ReportQueue nested;
            std::swap(nested, queue);
            deliverAll(nested);
            nested.clear();
            return;
        }
        struct Flag {
            bool& on;
            explicit Flag(bool& f) : on(f) { on = true; }
            ~Flag() { on = false; }
        } flag(dispatching);
        // `delivering` was emptied by the last dispatch but kept its storage, so the two queues
        // take turns without allocating.
        std::swap(queue, delivering);  // reports queued by the hooks wait for the next dispatch
        deliverAll(delivering);
        delivering.clear();
    }

    // --- queries ---
    template <class Test>
    void query(const b2AABB& box, uint32_t mask, Test&& test, std::vector<Collider2D*>& out) {
        // Brings scene changes in first, so objects moved since the last step are found at their
        // new place, apart from kinematic bodies, whose moves wait for the step.
        sync(false, 0.0f);
        out.clear();
        fixtureList.found.clear();
        world->QueryAABB(&fixtureList, box);
        for (b2Fixture* f : fixtureList.found) {
            Collider2D* c = colliderOf(f);
            if (!((mask >> c->gameObject().layer()) & 1u)) continue;
            // Each collider is listed once, however many of its pieces are hit. One whose piece
            // failed the test is not in the list yet, so its other pieces still get their turn.
            if (std::find(out.begin(), out.end(), c) != out.end()) continue;
            if (test(f)) out.push_back(c);
        }
        // The tree's order depends on how it was built; sorting by id gives a repeatable answer
        // with the earliest created first.
        std::sort(out.begin(), out.end(), [](const Collider2D* a, const Collider2D* b) { return a->id_ < b->id_; });
    }

    void overlapCircle(glm::vec2 center, float radius, uint32_t mask, std::vector<Collider2D*>& out) {
        // A centre or radius that is too large or not a number finds nothing, and the caller's
        // list is still emptied.
        if (!usable(center) || !usable(radius)) {
            out.clear();
            return;
        }
        b2CircleShape circle;
        circle.m_p = toB2(center);
        circle.m_radius = std::max(radius, 0.0f);
        b2AABB box{toB2(center - glm::vec2(radius)), toB2(center + glm::vec2(radius))};
        b2Transform identity;
        identity.SetIdentity();
        query(box, mask, [&](b2Fixture* f) {
            return b2TestOverlap(&circle, 0, f->GetShape(), 0, identity, f->GetBody()->GetTransform());
        }, out);
    }

    void overlapPoint(glm::vec2 p, uint32_t mask, std::vector<Collider2D*>& out) {
        if (!usable(p)) {
            out.clear();
            return;
        }
        // The tree is searched with a box, so the point gets a tiny one; TestPoint() then decides
        // exactly.
        b2AABB box{toB2(p - glm::vec2(1e-3f)), toB2(p + glm::vec2(1e-3f))};
        query(box, mask, [&](b2Fixture* f) { return f->TestPoint(toB2(p)); }, out);
    }

    // The earliest-created hit, through storage kept from one query to the next.
    template <class Query>
    Collider2D* first(Query&& q) {
        q(hits);
        Collider2D* c = hits.empty() ? nullptr : hits.front();
        // Leaves no collider pointers behind between queries.
        hits.clear();
        return c;
    }

    Physics2D& owner;
    SceneChanges& changes;  // its context's
    std::unique_ptr<b2World> world;
    b2Body* ground = nullptr;
    glm::vec2 gravity = kDefaultGravity;
    uint32_t matrix[32];
    std::vector<Rigidbody2D*> bodies;        // null where one has gone since the last sync
    std::vector<Collider2D*> colliders;
    size_t bodyHoles = 0, colliderHoles = 0;
    uint64_t syncedChanges = ~0ull;  // the scene's change count at the last sync
    bool movedParents = false;       // the last step moved an object that has children
    uint64_t bodyGeneration = 1;     // changes whenever a body is registered or goes
    uint64_t fixtureGeneration = 1;  // changes whenever a piece is made or goes, or a body changes kind or jumps
    uint64_t nextId = 1;
    Listener listener;
    LayerFilter filter;
    PairSet solidPairs, triggerPairs;  // as of the last step
    PairSet solidsNow, triggersNow;    // built during a step, then swapped in
    std::vector<ContactTouch> touches;
    FixtureList fixtureList;
    std::vector<Collider2D*> hits;
    ReportQueue queue, delivering;
    bool dispatching = false;
    std::vector<std::shared_ptr<Component>> held;  // the components a report is being delivered to
    // The outline of the collider being synced: syncCollider() fills it and build() reads it.
    std::vector<ColliderShape> scratch;

    bool layersCollide(int a, int b) const {
        if (a < 0 || a >= 32 || b < 0 || b >= 32) return false;
        return (matrix[a] >> b) & 1u;
    }
};

// --- the facade ---

namespace {
// Box2D fills its table of contact kinds the first time any world of the process makes a contact,
// behind a plain flag: two contexts stepping on two threads could both fill it at once. Two circles
// that touch in a throwaway world fill it before the first context's world exists.
void fillBox2DContactTable() {
    static std::once_flag filled;  // Box2D's own once-per-process setup, like curl's
    std::call_once(filled, [] {
        b2World world(b2Vec2(0, 0));
        b2CircleShape circle;
        circle.m_radius = 1;
        for (float x : {0.0f, 0.5f}) {
            b2BodyDef def;
            def.type = b2_dynamicBody;
            def.position.Set(x, 0);
            world.CreateBody(&def)->CreateFixture(&circle, 1);
        }
        world.Step(1.0f / 60, 1, 1);
    });
}
}  // namespace

Physics2D::Physics2D(SceneChanges& changes)
    : world_((fillBox2DContactTable(), std::make_unique<PhysicsWorld>(*this, changes))) {}
Physics2D::~Physics2D() = default;

glm::vec2 Physics2D::gravity() const { return world_->gravity; }
void Physics2D::setGravity(glm::vec2 g) {
    PhysicsWorld& w = *world_;
    w.gravity = g;
    w.world->SetGravity(toB2(g));
}

void Physics2D::step(float dt) {
    if (!(dt > 0.0f)) return;
    PhysicsWorld& w = *world_;
    w.sync(true, dt);
    const bool unchanged = w.syncedChanges == w.changes.count();
    w.world->Step(dt, 8, 3);
    w.finishStep();
    // The objects that followed their bodies agree with them, and their colliders move with them:
    // for queries until the next change, the world is as up to date as after the sync.
    // (Not when a moved object carries others, which may hold bodies of their own.)
    if (unchanged && !w.movedParents) w.syncedChanges = w.changes.count();
    w.collectContacts();
}

void Physics2D::dispatchContacts() { world_->dispatch(); }
void Physics2D::syncTransforms() { world_->sync(false, 0.0f); }
void Physics2D::reset() { world_->reset(); }

void Physics2D::setLayerCollision(int a, int b, bool collide) {
    if (a < 0 || a >= 32 || b < 0 || b >= 32) return;
    world_->changes.note();
    uint32_t* m = world_->matrix;
    if (collide) m[a] |= 1u << b, m[b] |= 1u << a;
    else m[a] &= ~(1u << b), m[b] &= ~(1u << a);
}
bool Physics2D::layersCollide(int a, int b) const { return world_->layersCollide(a, b); }

Collider2D* Physics2D::OverlapCircle(glm::vec2 center, float radius, uint32_t mask) {
    PhysicsWorld& w = *world_;
    return w.first([&](std::vector<Collider2D*>& out) { w.overlapCircle(center, radius, mask, out); });
}
std::vector<Collider2D*> Physics2D::OverlapCircleAll(glm::vec2 center, float radius, uint32_t mask) {
    std::vector<Collider2D*> out;
    world_->overlapCircle(center, radius, mask, out);
    return out;
}
void Physics2D::OverlapCircleAll(glm::vec2 center, float radius, std::vector<Collider2D*>& out, uint32_t mask) {
    world_->overlapCircle(center, radius, mask, out);
}
Collider2D* Physics2D::OverlapPoint(glm::vec2 point, uint32_t mask) {
    PhysicsWorld& w = *world_;
    return w.first([&](std::vector<Collider2D*>& out) { w.overlapPoint(point, mask, out); });
}
std::vector<Collider2D*> Physics2D::OverlapPointAll(glm::vec2 point, uint32_t mask) {
    std::vector<Collider2D*> out;
    world_->overlapPoint(point, mask, out);
    return out;
}
void Physics2D::OverlapPointAll(glm::vec2 point, std::vector<Collider2D*>& out, uint32_t mask) {
    world_->overlapPoint(point, mask, out);
}

void Physics2D::add(Rigidbody2D& body) { world_->add(body); }
void Physics2D::remove(Rigidbody2D& body) { world_->remove(body); }
void Physics2D::add(Collider2D& collider) { world_->add(collider); }
void Physics2D::remove(Collider2D& collider) { world_->remove(collider); }

}  // namespace eng
