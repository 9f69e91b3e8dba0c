#pragma once
// Components and their lifecycle hooks. Every component is a behaviour: it has an enabled flag
// and gets the hooks creation (Awake), enable, start, fixed step, frame, late frame, disable,
// destroy and the contact hooks.
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/scene/Handle.h"
#include "engine/time/CallToken.h"
#include "engine/time/RoutineToken.h"

namespace eng {

class EngineContext;
class GameObject;
class Routine;
class Transform;
class World;
class Collider2D;
struct Collision2D;


class Component : public std::enable_shared_from_this<Component> {
public:
    Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;
    virtual ~Component() = default;

    GameObject& gameObject() const { return *owner_; }
    Transform& transform() const;
    // The world the object lives in, and the engine context that world belongs to.
    World& world() const;
    EngineContext& engine() const;
    bool enabled() const { return enabled_; }
    void setEnabled(bool on);
    // Enabled and its object active in the hierarchy: what decides enable/disable hooks.
    bool isActiveAndEnabled() const;
    bool isDestroyed() const { return destroyed_; }
    bool isDestroying() const { return destroyRequested_; }
    bool hasStarted() const { return started_; }
    // Registered type name, as level data spells it ("EventSetActive").
    const std::string& typeName() const;
    std::shared_ptr<Component> sharedFromThisBase() { return shared_from_this(); }

    // Defined in GameObject.h (include it where you call this).
    template <class T> T* GetComponent() const;

    // Lifecycle hooks.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    // The base's per-step hooks only note that the type has none of its own, so that the world
    // stops calling them.
    virtual void FixedUpdate() { missingHooks_ |= kNoFixedUpdate; }
    virtual void Update() { missingHooks_ |= kNoUpdate; }
    virtual void LateUpdate() { missingHooks_ |= kNoLateUpdate; }
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    // Contact hooks, delivered after the physics step to every component of the object that
    // carries the collider (and of the rigid body's object), enabled or not.
    virtual void OnCollisionEnter2D(const Collision2D&) {}
    virtual void OnCollisionStay2D(const Collision2D&) {}
    virtual void OnCollisionExit2D(const Collision2D&) {}
    virtual void OnTriggerEnter2D(Collider2D&) {}
    virtual void OnTriggerStay2D(Collider2D&) {}
    virtual void OnTriggerExit2D(Collider2D&) {}

    // Delayed call of one named operation, in game time (or real time). Lives until it runs,
    // is cancelled, or the component is destroyed; switching the object off does not stop it.
    CallToken Invoke(std::string_view operation, float delaySeconds, std::function<void()> fn,
                     bool realTime = false);
    void CancelInvoke();                          // every pending call of this component
    void CancelInvoke(std::string_view operation);  // every pending call of one operation
    void CancelInvoke(CallToken token);
    bool IsInvoking(std::string_view operation) const;

    // Routines die when their object is switched off or the component destroyed, not when the
    // component is merely disabled.
    RoutineToken StartCoroutine(Routine routine);
    void StopCoroutine(RoutineToken token);
    void StopAllCoroutines();

    static constexpr uint8_t kNoFixedUpdate = 1, kNoUpdate = 2, kNoLateUpdate = 4;
    static constexpr uint8_t kUpdateOnKeyDown = 8;  // Update only in frames where a key went down

protected:
    // Runs once, as soon as the component has its object (before Awake, also on an object that is
    // switched off): where a component registers with a system of its object's context. The
    // destructor undoes it.
    virtual void onAttached() {}
    // For a type whose Update forwards to a hook of its own that turns out empty: the world may
    // stop calling its Update.
    void updateHasNothingToDo() { missingHooks_ |= kNoUpdate; }
    // For an Update that does something only in a frame in which a key or mouse button went down:
    // the world calls it in those frames only.
    void updateOnlyOnKeyDown() { missingHooks_ |= kUpdateOnKeyDown; }

private:
    friend class GameObject;
    friend class World;
    friend class Scheduler;
    GameObject* owner_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool startQueued_ = false;
    bool enableCalled_ = false;  // OnEnable ran and OnDisable has not yet
    bool destroyRequested_ = false;
    bool destroyed_ = false;
    // Delayed calls and routines of this component still in the scheduler's lists (cancelled ones
    // until they are swept out): when both are 0, cancelling them all has nothing to look for.
    uint32_t scheduledCalls_ = 0;
    uint32_t scheduledRoutines_ = 0;
    mutable const std::string* typeName_ = nullptr;
    uint8_t missingHooks_ = 0;  // kNo... bits, set by the base's hooks when called
};

using Behaviour = Component;

}  // namespace eng
