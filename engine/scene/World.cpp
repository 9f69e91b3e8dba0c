#include "engine/scene/World.h"

#include <algorithm>

#include "engine/host/EngineContext.h"
#include "engine/time/Scheduler.h"
#include "engine/input/Input.h"

namespace eng {

const std::array<std::string, 32> World::layerNames_ = {
    "Default", "TransparentFX", "Ignore Raycast", "", "Water", "UI", "", "",
    "Player", "Ground", "Platform", "Trigger", "Key", "Door", "Trap", "Wall",
    "Ladder", "Ice", "Item", "Mask", "OneWay", "NoCollider", "", "",
    "", "", "", "", "", "", "", ""};


int World::layerFromName(std::string_view name) {
    if (name.empty()) return -1;
    for (int i = 0; i < 32; ++i)
        if (layerNames_[size_t(i)] == name) return i;
    return -1;
}
const std::string& World::layerName(int layer) {
    static const std::string none;
    return layer >= 0 && layer < 32 ? layerNames_[size_t(layer)] : none;
}
uint32_t World::layerMask(std::initializer_list<std::string_view> names) {
    uint32_t m = 0;
    // Unknown names add no bit. "Player" and "Ground" are layers 8 and 9, so together they give
    // 256 + 512 = 768.
    for (auto n : names) {
        const int l = layerFromName(n);
        if (l >= 0) m |= 1u << l;
    }
    return m;
}

GameObject* World::createObject(std::string name, Transform* parent) {
    auto o = std::make_shared<GameObject>(*this, std::move(name));
    GameObject* raw = o.get();
    insert(std::move(o));
    // setParent() returns early when the parent does not change, so a root has to refresh its
    // active state directly. Passing false leaves the new object's local values as they are.
    if (parent) raw->transform().setParent(parent, false);
    else raw->refreshActive(true);
    return raw;
}

void World::insert(std::shared_ptr<GameObject> object) {
    object->live_ = true;
    objects_.push_back(std::move(object));
}

GameObject* World::findObject(std::string_view name) const {
    for (auto& o : objects_)
        if (o->activeInHierarchy() && !o->isDestroying() && o->name() == name) return o.get();
    return nullptr;
}

static void markTree(GameObject* o, std::vector<GameObject*>& queue) {
    // A subtree marked by an earlier call is already queued. Parents are listed before their
    // children, and the hooks later run in that order.
    if (o->isDestroying()) return;
    queue.push_back(o);
    for (Transform* c : o->transform().children()) markTree(&c->gameObject(), queue);
}

void World::destroy(GameObject* object) {
    if (!object || object->isDestroying()) return;
    engine_->sceneChanges.note();
    std::vector<GameObject*> tree;
    markTree(object, tree);
    for (GameObject* o : tree) {
        o->destroyRequested_ = true;
        for (auto& c : o->components_) c->destroyRequested_ = true;
        destroyQueue_.push_back(o);
    }
}

void World::destroy(Component* component) {
    if (!component || component->destroyRequested_) return;
    component->destroyRequested_ = true;
    engine_->sceneChanges.note();
    componentDestroyQueue_.push_back(component);
}

void World::flushDestroyed() {
    bool destroyedAny = false;
    // Components destroyed before their Start leave their handles in the list of pending starts.
    // They are dropped here: a handle left behind keeps its component's memory until the next
    // frame, which a tool that loads levels in a loop may never run.
    bool unstarted = false;
    auto noteUnstarted = [&unstarted](const Component& c) { unstarted |= c.startQueued_ && !c.started_; };
    while (!destroyQueue_.empty() || !componentDestroyQueue_.empty()) {
        std::vector<Component*> comps;
        comps.swap(componentDestroyQueue_);
        for (Component* c : comps) {
            if (c->destroyed_) continue;
            if (c->enableCalled_) { c->enableCalled_ = false; c->OnDisable(); }
            if (c->awoken_) c->OnDestroy();
            engine_->scheduler.cancelAll(*c);
            engine_->scheduler.stopAll(*c);
            c->destroyed_ = true;
            noteUnstarted(*c);
            auto& list = c->owner_->components_;
            list.erase(std::remove_if(list.begin(), list.end(), [c](auto& p) { return p.get() == c; }), list.end());
        }
        std::vector<GameObject*> objs;
        objs.swap(destroyQueue_);
        if (objs.empty()) continue;
        // Disable hooks first (children before... in queue order, parent first), then destroy hooks.
        for (GameObject* o : objs)
            for (auto& c : o->components_)
                if (c->enableCalled_) { c->enableCalled_ = false; c->OnDisable(); }
        for (GameObject* o : objs) {
            for (auto& c : o->components_) {
                if (c->awoken_ && !c->destroyed_) c->OnDestroy();
                engine_->scheduler.cancelAll(*c);
                engine_->scheduler.stopAll(*c);
                c->destroyed_ = true;
                noteUnstarted(*c);
            }
            engine_->scheduler.stopAllOnObject(*o);
        }
        for (GameObject* o : objs) {
            o->destroyed_ = true;
            o->activeInHierarchy_ = false;
            o->transform_.detachFromParent();
            for (Transform* c : o->transform_.children_) c->parent_ = nullptr;
            o->transform_.children_.clear();
            o->transform_.byName_.reset();
        }
        persistent_.erase(std::remove_if(persistent_.begin(), persistent_.end(),
                                         [](const GameObject* p) { return p->isDestroyed(); }),
                          persistent_.end());
        objects_.erase(std::remove_if(objects_.begin(), objects_.end(), [](auto& o) { return o->isDestroyed(); }),
                       objects_.end());
        destroyedAny = true;
    }
    if (unstarted) std::erase_if(pendingStarts_, [](const Handle<Component>& h) { return !h; });
    // The routines of what was destroyed are freed now, not at the next frame, which may never come.
    if (destroyedAny) engine_->scheduler.sweepStopped();
}

void World::clear(bool includePersistent) {
    // An object kept across scene loads leaves the scene it came in (a scene file holds its
    // objects under one root): it moves to the top level, where it stays, before that root goes.
    if (!includePersistent)
        for (auto& o : objects_)
            if (GameObject* parent = o->parent(); parent && !isPersistent(parent) &&
                std::find(persistent_.begin(), persistent_.end(), o.get()) != persistent_.end())
                o->transform().setParent(nullptr, true);
    for (auto& o : objects_)
        if (!o->transform().parent() && (includePersistent || !isPersistent(o.get()))) destroy(o.get());
    flushDestroyed();
    if (includePersistent) {
        objects_.clear();
        persistent_.clear();
        pendingStarts_.clear();
    }
}

void World::markPersistent(GameObject* object) {
    if (object && !isPersistent(object)) persistent_.push_back(object);
}
bool World::isPersistent(const GameObject* object) const {
    for (const GameObject* o = object; o; o = o->parent())
        if (std::find(persistent_.begin(), persistent_.end(), o) != persistent_.end()) return true;
    return false;
}

void World::queueStart(Component& c) {
    // Objects built and destroyed with no frame between (a tool loading levels in a loop) would
    // leave their handles here, and each handle keeps its component's memory: prune the dead
    // ones whenever the list has doubled since the last time.
    if (pendingStarts_.size() >= pendingStartsPruneAt_) {
        std::erase_if(pendingStarts_, [](const Handle<Component>& h) { return !h; });
        // With 500 live handles left, the next pruning waits for 1000, unless the minimum is
        // higher.
        pendingStartsPruneAt_ = std::max<size_t>(kPendingStartsPruneMin, 2 * pendingStarts_.size());
    }
    pendingStarts_.emplace_back(&c);
}

void World::runStarts() {
    // Starts may create objects that want starting too: loop until none is left that can start.
    while (!pendingStarts_.empty()) {
        pendingStartsSwap_.clear();
        pendingStartsSwap_.swap(pendingStarts_);
        bool ranAny = false;
        for (auto& h : pendingStartsSwap_) {
            Component* c = h.get();
            if (!c || c->started_ || c->destroyRequested_) continue;
            if (!c->isActiveAndEnabled()) { pendingStarts_.push_back(h); continue; }
            // Set before the call, so a component queued twice still starts once.
            c->started_ = true;
            ranAny = true;
            c->Start();
        }
        // Waiting components were queued again, so without this the loop would never end. With A
        // active and B disabled, the first pass starts A, the second starts nothing and stops, and
        // B waits for a later call.
        if (!ranAny) break;
    }
}

// Hooks run over a snapshot of the object count; objects created during the phase wait a frame.
// A component whose type has no such hook says so the first time it is called (the base's empty
// hook marks it); an object all of whose components have said so is passed over from then on,
// until it gets another component.
template <class F>
// `idle`: the components with that bit, and the objects all of whose components have it or lack
// the hook, are passed over this time (Update's kUpdateOnKeyDown in a frame without a key down).
void World::forEachLive(uint8_t hook, uint8_t idle, F&& f) {
    const std::vector<std::shared_ptr<GameObject>>& objects = objects_;
    const size_t n = objects.size();
    const uint8_t skip = hook | idle;
    const bool keyed = hook == Component::kNoUpdate;
    for (size_t i = 0; i < n && i < objects.size(); ++i) {
        GameObject* o = objects[i].get();
        if (!o->activeInHierarchy() || o->isDestroying() || (o->missingHooks_ & skip)) continue;
        const auto& comps = o->components();
        uint8_t missingInAll = 0xff;
        bool whole = true;
        for (size_t j = 0; j < comps.size(); ++j) {
            Component* c = comps[j].get();
            if (c->enabled() && c->hasStarted() && !c->isDestroying() && !(c->missingHooks_ & skip)) {
                f(*c);
                if (!o->activeInHierarchy()) {
                    whole = false;
                    break;
                }
            }
            // A component without the hook at all is as quiet as one that waits for keys.
            const uint8_t m = c->missingHooks_;
            missingInAll &= (m & hook) ? uint8_t(m | Component::kUpdateOnKeyDown) : m;
        }
        if (!whole) continue;
        if (missingInAll & hook) o->missingHooks_ |= hook;
        else if (keyed && (missingInAll & Component::kUpdateOnKeyDown)) o->missingHooks_ |= Component::kUpdateOnKeyDown;
    }
}

void World::runFixedUpdate() { forEachLive(Component::kNoFixedUpdate, 0, [](Component& c) { c.FixedUpdate(); }); }
void World::runUpdate() {
    const uint8_t idle = engine_->input.anyKeyDown() ? 0 : Component::kUpdateOnKeyDown;
    forEachLive(Component::kNoUpdate, idle, [](Component& c) { c.Update(); });
}
void World::runLateUpdate() { forEachLive(Component::kNoLateUpdate, 0, [](Component& c) { c.LateUpdate(); }); }

}  // namespace eng
