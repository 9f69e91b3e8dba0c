#pragma once
// The one owner of the live scene objects. Objects are created at once and removed at the end
// of the frame they were destroyed in; hooks run in creation order.
#include <array>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

namespace eng {

class EngineContext;

class World {
public:
    explicit World(EngineContext& engine) : engine_(&engine) {}
    World(const World&) = delete;
    World& operator=(const World&) = delete;
    // The context this world belongs to.
    EngineContext& engine() const { return *engine_; }

    GameObject* createObject(std::string name, Transform* parent = nullptr);
    void destroy(GameObject* object);
    void destroy(Component* component);
    // Removes everything destroyed this frame: disable and destroy hooks, then the memory.
    void flushDestroyed();
    // Destroys every object at once (tests, leaving the game). Persistent ones too when asked.
    void clear(bool includePersistent = true);

    // First component of type T on an object active in the hierarchy.
    template <class T> T* findFirst() const {
        for (auto& o : objects_)
            if (o->activeInHierarchy() && !o->isDestroying())
                if (T* t = o->GetComponent<T>()) return t;
        return nullptr;
    }
    template <class T> std::vector<T*> findAll(bool includeInactive = false) const {
        std::vector<T*> out;
        for (auto& o : objects_)
            if ((includeInactive || o->activeInHierarchy()) && !o->isDestroying())
                for (T* t : o->GetComponents<T>()) out.push_back(t);
        return out;
    }
    GameObject* findObject(std::string_view name) const;  // active objects only
    const std::vector<std::shared_ptr<GameObject>>& objects() const { return objects_; }
    size_t objectCount() const { return objects_.size(); }

    void markPersistent(GameObject* object);
    bool isPersistent(const GameObject* object) const;

    // Frame phases, called by the frame function.
    void runStarts();
    size_t pendingStartCount() const { return pendingStarts_.size(); }  // components waiting for Start
    void runFixedUpdate();
    void runUpdate();
    void runLateUpdate();

    // Layers 0..31 by name.
    static int layerFromName(std::string_view name);  // -1 when unknown
    static const std::string& layerName(int layer);
    static uint32_t layerMask(std::initializer_list<std::string_view> names);

private:
    friend class GameObject;
    friend class Component;
    void insert(std::shared_ptr<GameObject> object);
    void componentActivated(Component& c);  // Awake/OnEnable bookkeeping
    void queueStart(Component& c);
    template <class F> void forEachLive(uint8_t hook, uint8_t idle, F&& f);

    EngineContext* engine_;
    std::vector<std::shared_ptr<GameObject>> objects_;
    std::vector<Handle<Component>> pendingStarts_;
    std::vector<Handle<Component>> pendingStartsSwap_;
    static constexpr size_t kPendingStartsPruneMin = 1024;
    size_t pendingStartsPruneAt_ = kPendingStartsPruneMin;
    std::vector<GameObject*> destroyQueue_;
    std::vector<Component*> componentDestroyQueue_;
    std::vector<const GameObject*> persistent_;
    // The children an activation change is walking, one range per nested call (kept, so a steady
    // switch of objects with children allocates nothing).
    std::vector<Transform*> activationWalk_;
    // Names of component types that were never registered (a test's own), made on first ask.
    std::map<std::type_index, std::string> unregisteredTypeNames_;
    static const std::array<std::string, 32> layerNames_;  // fixed configuration, the same for every world
};


}  // namespace eng
