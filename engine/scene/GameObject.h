#pragma once
// Scene objects: name, own active flag, layer, tag, transform, components and children.
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/scene/Handle.h"
#include "engine/scene/Transform.h"

namespace eng {

class Component;
class World;
struct TypeInfo;

// Out of line, so the lookups below compile where Component is still incomplete.
bool componentDestroyed(const Component* c);

class GameObject : public std::enable_shared_from_this<GameObject> {
public:
    GameObject(World& world, std::string name);
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;
    ~GameObject();

    // Creates an object at the top of a world's hierarchy, or under a parent, in the parent's world.
    static GameObject* Create(World& world, std::string name);
    static GameObject* Create(std::string name, Transform& parent);
    // Deferred to the end of the frame; children go with their parent.
    static void Destroy(GameObject* object);
    static void Destroy(Component* component);

    const std::string& name() const { return name_; }
    void setName(std::string n);
    const std::string& tag() const { return tag_; }
    void setTag(std::string t) { tag_ = std::move(t); }
    bool compareTag(std::string_view t) const { return tag_ == t; }
    int layer() const { return layer_; }
    void setLayer(int layer);

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool on);
    bool isDestroyed() const { return destroyed_; }
    bool isDestroying() const { return destroyRequested_; }

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }
    GameObject* parent() const;
    World& world() const { return *world_; }
    std::shared_ptr<GameObject> sharedFromThisBase() { return shared_from_this(); }
    // "Parent/Child" path from the root of the hierarchy, for messages.
    std::string path() const;

    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        auto c = std::make_shared<T>(std::forward<Args>(args)...);
        T* raw = c.get();
        attach(std::move(c));
        return raw;
    }
    // Adds a registered component type by name; null when the name is unknown.
    Component* AddComponentByName(std::string_view typeName);
    // The same for a type already looked up; null when it cannot be created on its own.
    Component* AddComponentOf(const TypeInfo& type);

    template <class T> T* GetComponent() const {
        for (auto& c : components_)
            if (!componentDestroyed(c.get()))
                if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    template <class T> std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (auto& c : components_)
            if (!componentDestroyed(c.get()))
                if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        return out;
    }
    template <class T> T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <class T> T* GetComponentInParent() const;

    const std::vector<std::shared_ptr<Component>>& components() const { return components_; }
    // Room for n components in all, so that adding them one by one does not grow the list each time.
    void reserveComponents(size_t n) { components_.reserve(n); }

private:
    friend class World;
    friend class Transform;
    friend class Component;
    friend class Scheduler;
    void attach(std::shared_ptr<Component> c);
    // GetComponentsInChildren's walk: everything found goes into one list.
    template <class T> void collectInChildren(std::vector<T*>& out, bool includeInactive) const;
    void hierarchyChanged();
    void refreshActive(bool parentActive);

    World* world_;
    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    uint8_t missingHooks_ = 0;  // hooks (Component::kNo...) none of its components has
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;
    bool live_ = false;  // inserted into the world
    bool destroyRequested_ = false;
    bool destroyed_ = false;
    uint32_t scheduledRoutines_ = 0;  // the routines of its components in the scheduler's list
    Transform transform_;
    std::vector<std::shared_ptr<Component>> components_;
};

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    if (includeInactive || activeInHierarchy_)
        if (T* t = GetComponent<T>()) return t;
    for (Transform* c : transform_.children())
        if (T* t = c->gameObject().GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> out;
    collectInChildren(out, includeInactive);
    return out;
}

template <class T>
void GameObject::collectInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_) return;
    for (auto& c : components_)
        if (!componentDestroyed(c.get()))
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    for (Transform* c : transform_.children()) c->gameObject().collectInChildren(out, includeInactive);
}

template <class T>
T* GameObject::GetComponentInParent() const {
    for (const GameObject* o = this; o; o = o->parent())
        if (T* t = o->GetComponent<T>()) return t;
    return nullptr;
}

}  // namespace eng

// A component's lookups on its own object; here because they need the object's definition.
#include "engine/scene/Component.h"

namespace eng {
template <class T>
T* Component::GetComponent() const { return owner_->GetComponent<T>(); }
}  // namespace eng
