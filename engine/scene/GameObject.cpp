#include "engine/scene/GameObject.h"

#include "engine/scene/Component.h"
#include "engine/scene/World.h"
#include "engine/host/EngineContext.h"
#include "engine/time/Scheduler.h"

namespace eng {

bool componentDestroyed(const Component* c) { return c->isDestroyed(); }

GameObject::GameObject(World& world, std::string name)
    : world_(&world), name_(std::move(name)), transform_(*this, world.engine().sceneChanges) {}

GameObject::~GameObject() = default;

GameObject* GameObject::Create(World& world, std::string name) { return world.createObject(std::move(name)); }
GameObject* GameObject::Create(std::string name, Transform& parent) {
    return parent.gameObject().world().createObject(std::move(name), &parent);
}
void GameObject::Destroy(GameObject* object) {
    if (object) object->world_->destroy(object);
}
void GameObject::Destroy(Component* component) {
    if (component) component->gameObject().world_->destroy(component);
}

GameObject* GameObject::parent() const { return transform_.parent_ ? transform_.parent_->owner_ : nullptr; }

void GameObject::setLayer(int layer) {
    if (layer >= 0 && layer < 32 && layer != layer_) layer_ = layer, world_->engine().sceneChanges.note();
}

void GameObject::setName(std::string n) {
    Transform* p = transform_.parent_;
    if (p) p->indexRemove(&transform_);
    name_ = std::move(n);
    if (p) p->indexAdd(&transform_);
}

std::string GameObject::path() const {
    std::string p = name_;
    for (const GameObject* o = parent(); o; o = o->parent()) p = o->name_ + "/" + p;
    return p;
}

void GameObject::SetActive(bool on) {
    if (activeSelf_ == on) return;
    activeSelf_ = on;
    hierarchyChanged();
}

void GameObject::hierarchyChanged() {
    const GameObject* p = parent();
    refreshActive(p ? p->activeInHierarchy_ : true);
}

void GameObject::refreshActive(bool parentActive) {
    const bool now = live_ && activeSelf_ && parentActive && !destroyed_;
    if (now == activeInHierarchy_) return;
    activeInHierarchy_ = now;
    world_->engine().sceneChanges.note();
    if (now) {
        for (size_t i = 0; i < components_.size() && activeInHierarchy_; ++i) {
            std::shared_ptr<Component> keep = components_[i];
            if (!keep->destroyRequested_) world_->componentActivated(*keep);
        }
    } else {
        for (size_t i = 0; i < components_.size(); ++i) {
            std::shared_ptr<Component> keep = components_[i];
            if (keep->enableCalled_) { keep->enableCalled_ = false; keep->OnDisable(); }
        }
        world().engine().scheduler.stopAllOnObject(*this);
    }
    // Children follow, unless a hook above changed our state again. They are walked from a copy of
    // the list, since a hook may add, move or remove children.
    if (activeInHierarchy_ != now) return;
    std::vector<Transform*>& walk = world_->activationWalk_;
    const size_t begin = walk.size();
    walk.insert(walk.end(), transform_.children_.begin(), transform_.children_.end());
    const size_t end = walk.size();
    for (size_t i = begin; i < end; ++i) walk[i]->owner_->refreshActive(now);
    walk.resize(begin);
}

void GameObject::attach(std::shared_ptr<Component> c) {
    c->owner_ = this;
    components_.push_back(c);
    c->onAttached();
    missingHooks_ = 0;
    world_->engine().sceneChanges.note();
    if (activeInHierarchy_) world_->componentActivated(*c);
}

void World::componentActivated(Component& c) {
    if (!c.awoken_) {
        c.awoken_ = true;
        c.Awake();
    }
    if (c.enabled_ && !c.enableCalled_ && c.owner_->activeInHierarchy() && !c.destroyRequested_) {
        c.enableCalled_ = true;
        c.OnEnable();
    }
    if (!c.started_ && !c.startQueued_) {
        c.startQueued_ = true;
        queueStart(c);
    }
}

// Component members that need the object and the world.
Transform& Component::transform() const { return owner_->transform(); }
World& Component::world() const { return owner_->world(); }
EngineContext& Component::engine() const { return owner_->world().engine(); }

bool Component::isActiveAndEnabled() const { return enabled_ && owner_ && owner_->activeInHierarchy() && !destroyed_; }

void Component::setEnabled(bool on) {
    if (enabled_ == on) return;
    enabled_ = on;
    if (owner_) owner_->world().engine().sceneChanges.note();
    if (!owner_ || !owner_->activeInHierarchy() || destroyRequested_) return;
    if (on) owner_->world().componentActivated(*this);
    else if (enableCalled_) { enableCalled_ = false; OnDisable(); }
}

CallToken Component::Invoke(std::string_view operation, float delaySeconds, std::function<void()> fn, bool realTime) {
    return engine().scheduler.invoke(*this, operation, delaySeconds, std::move(fn), realTime);
}
void Component::CancelInvoke() { engine().scheduler.cancelAll(*this); }
void Component::CancelInvoke(std::string_view operation) { engine().scheduler.cancel(*this, operation); }
void Component::CancelInvoke(CallToken token) { engine().scheduler.cancel(token); }
bool Component::IsInvoking(std::string_view operation) const { return engine().scheduler.isInvoking(*this, operation); }
RoutineToken Component::StartCoroutine(Routine routine) { return engine().scheduler.start(*this, std::move(routine)); }
void Component::StopCoroutine(RoutineToken token) { engine().scheduler.stop(token); }
void Component::StopAllCoroutines() { engine().scheduler.stopAll(*this); }

}  // namespace eng
