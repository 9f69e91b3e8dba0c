#pragma once
// Pools of scene objects the game makes and throws away again and again. Three sets (models,
// effects, UI), each a map of named pools; every pool keeps its idle objects switched off under a
// container of its own, all under the scene object "PoolManager".
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Handle.h"
#include "game/core/Singleton.h"

namespace eng {
class GameObject;
class Transform;
class World;
}  // namespace eng

namespace game {

class GameObjectPoolCtrl;

class GameObjectPool {
public:
    GameObjectPool(eng::World& world, const std::string& name, GameObjectPoolCtrl* ctrl, eng::Transform* parent);

    int Size() const { return m_size; }
    void Size(int size) { m_size = size; }
    const std::string& name() const { return m_name; }
    // This pool's container, made on first need.
    eng::Transform& Root();

    // Switches `obj` off and keeps it, or destroys it when the pool is already over its size.
    void Recycle(eng::GameObject* obj);
    // The oldest idle object, switched on (still under the container); none when empty, and a
    // missing object when someone destroyed it while it was pooled.
    eng::GameObject* Get();
    // Destroys every idle object and the container.
    void Release();
    size_t idleCount() const { return m_GameObjectList.size(); }

private:
    eng::World* world_;
    std::string m_name;
    int m_size = 10;
    GameObjectPoolCtrl* m_poolCtrl = nullptr;
    eng::Handle<eng::GameObject> m_rootParent;
    eng::Handle<eng::GameObject> m_root;
    std::vector<eng::Handle<eng::GameObject>> m_GameObjectList;
};

class GameObjectPoolCtrl {
public:
    GameObjectPoolCtrl(eng::World& world, const std::string& name, eng::Transform* parent);

    GameObjectPool* GetPool(const std::string& name);
    void ReleasePool(GameObjectPool* pool);
    void ReleasePool(const std::string& resource);
    void ReleaseAll();
    void Destroy();
    const std::string& name() const { return m_name; }
    eng::GameObject* root() const { return m_root.get(); }
    size_t poolCount() const { return m_poolDic.size(); }

private:
    eng::World* world_;
    std::string m_name;
    eng::Handle<eng::GameObject> m_root;
    std::map<std::string, std::unique_ptr<GameObjectPool>> m_poolDic;
};

// The three sets of PoolManager.
enum class PoolSet { Model, Effect, UI };

class PoolManager : public Singleton<PoolManager> {
public:
    static constexpr int GameObjectPoolSize = 10;

    // The scene's manager, or none: unlike Instance it never makes one, so code running in a world
    // without pools makes and destroys its objects as it would without them.
    static PoolManager* Find(eng::World& world);

    // One of the three sets, made (Init) on first need; none without the "PoolManager" object.
    GameObjectPoolCtrl* Set(PoolSet set);

    // An object of the pool `pool` of `set`: the oldest idle one, or else `make()`'s new one (none
    // when it gives none). Either way it is switched on and marked as pooled, so Despawn (or the
    // end of `lifetime` seconds when above 0) puts it back. It is still under the pool's
    // container: the caller places it.
    template <class Make>
    eng::GameObject* Take(PoolSet set, const std::string& pool, float lifetime, Make&& make) {
        eng::GameObject* obj = TakeIdle(set, pool);
        if (!obj) obj = make();
        if (obj) MarkTaken(*obj, set, pool, lifetime);
        return obj;
    }
    eng::GameObject* TakeIdle(PoolSet set, const std::string& pool);
    void MarkTaken(eng::GameObject& obj, PoolSet set, const std::string& pool, float lifetime);

    void Awake() override;
    void OnDestroy() override;
    void Init();
    void Release();

    std::unique_ptr<GameObjectPoolCtrl> ModelControler;
    std::unique_ptr<GameObjectPoolCtrl> EffectControler;
    std::unique_ptr<GameObjectPoolCtrl> UIControler;

private:
    eng::Handle<eng::GameObject> m_root;
};

}  // namespace game
