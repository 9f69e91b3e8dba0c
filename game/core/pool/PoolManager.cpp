#include "game/core/pool/PoolManager.h"
#include "engine/host/EngineContext.h"

#include "engine/io/Log.h"
#include "engine/render/ParticleSystem.h"
#include "engine/time/Clock.h"
#include "game/core/pool/PooledObject.h"
#include "engine/reflect/Reflect.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

namespace game {

namespace {
eng::GameObject* makeContainer(eng::World& world, const std::string& name, eng::Transform* parent) {
    eng::GameObject* obj = world.createObject(name);
    obj->transform().setParent(parent, false);
    obj->transform().setLocalPosition(glm::vec3(0.0f));
    return obj;
}
}  // namespace

// --- one pool --------------------------------------------------------------------------------

GameObjectPool::GameObjectPool(eng::World& world, const std::string& name, GameObjectPoolCtrl* ctrl,
                               eng::Transform* parent)
    : world_(&world) {
    if (name.empty()) return;
    m_name = name;
    m_poolCtrl = ctrl;
    if (parent) m_rootParent.reset(&parent->gameObject());
}

eng::Transform& GameObjectPool::Root() {
    // The handle goes empty when the container is destroyed from outside, and the next use then
    // builds another under the same parent, if that still exists.
    if (!m_root.get()) {
        eng::GameObject* parent = m_rootParent.get();
        m_root.reset(makeContainer(*world_, m_name, parent ? &parent->transform() : nullptr));
    }
    return m_root->transform();
}

void GameObjectPool::Recycle(eng::GameObject* obj) {
    if (!obj) return;
    // Tested before the add: with a size of 10, an object arriving when 10 are idle is still kept,
    // and one arriving at 11 is destroyed.
    if (int(m_GameObjectList.size()) > m_size) {
        eng::GameObject::Destroy(obj);
        return;
    }
    obj->SetActive(false);
    obj->transform().setParent(&Root(), false);
    m_GameObjectList.emplace_back(obj);
}

eng::GameObject* GameObjectPool::Get() {
    if (m_GameObjectList.empty()) return nullptr;
    // The handle of a destroyed object still fills a place in the list, so a null here does not
    // mean the pool is empty.
    eng::GameObject* obj = m_GameObjectList.front().get();
    m_GameObjectList.erase(m_GameObjectList.begin());
    if (obj) obj->SetActive(true);
    return obj;
}

void GameObjectPool::Release() {
    for (auto& handle : m_GameObjectList)
        if (eng::GameObject* obj = handle.get()) eng::GameObject::Destroy(obj);
    m_GameObjectList.clear();
    eng::GameObject::Destroy(&Root().gameObject());
    // The pool stays usable: the next Root() makes a new container.
    m_root.reset(nullptr);
}

// --- a set of pools --------------------------------------------------------------------------

GameObjectPoolCtrl::GameObjectPoolCtrl(eng::World& world, const std::string& name, eng::Transform* parent)
    : world_(&world), m_name(name) {
    m_root.reset(makeContainer(world, name, parent));
}

// The map holds pools by pointer, so a returned one keeps its address while others are added.
GameObjectPool* GameObjectPoolCtrl::GetPool(const std::string& name) {
    if (name.empty()) return nullptr;
    auto it = m_poolDic.find(name);
    if (it != m_poolDic.end()) return it->second.get();
    eng::GameObject* root = m_root.get();
    auto pool = std::make_unique<GameObjectPool>(*world_, name, this, root ? &root->transform() : nullptr);
    return m_poolDic.emplace(name, std::move(pool)).first->second.get();
}

// The pool stays in the map and can be used again, whereas the overload by name also erases it and
// ends the life of pointers GetPool gave out.
void GameObjectPoolCtrl::ReleasePool(GameObjectPool* pool) {
    if (pool) pool->Release();
}

void GameObjectPoolCtrl::ReleasePool(const std::string& resource) {
    auto it = m_poolDic.find(resource);
    if (it == m_poolDic.end()) return;
    it->second->Release();
    m_poolDic.erase(it);
}

void GameObjectPoolCtrl::ReleaseAll() {
    for (auto& [name, pool] : m_poolDic) pool->Release();
    m_poolDic.clear();
}

void GameObjectPoolCtrl::Destroy() {
    ReleaseAll();
    if (eng::GameObject* root = m_root.get()) eng::GameObject::Destroy(root);
    m_root.reset(nullptr);
}

// --- the manager -----------------------------------------------------------------------------

void PoolManager::Awake() { claimInstance(); }

void PoolManager::OnDestroy() {
    // The containers go with the scene; only forget the sets.
    ModelControler.reset();
    EffectControler.reset();
    UIControler.reset();
}

void PoolManager::Init() {
    eng::GameObject* root = world().findObject("PoolManager");
    if (!root) {
        engine().log.error("没有找到对象池GameObject");
        return;
    }
    m_root.reset(root);
    if (!ModelControler) ModelControler = std::make_unique<GameObjectPoolCtrl>(world(), "Model", &root->transform());
    if (!EffectControler) EffectControler = std::make_unique<GameObjectPoolCtrl>(world(), "Effect", &root->transform());
    if (!UIControler) UIControler = std::make_unique<GameObjectPoolCtrl>(world(), "UI", &root->transform());
}

void PoolManager::Release() {
    for (auto* set : {&ModelControler, &EffectControler, &UIControler}) {
        if (!*set) continue;
        (*set)->Destroy();
        set->reset();
    }
}

PoolManager* PoolManager::Find(eng::World& world) { return world.findFirst<PoolManager>(); }

GameObjectPoolCtrl* PoolManager::Set(PoolSet set) {
    std::unique_ptr<GameObjectPoolCtrl>& slot =
        set == PoolSet::Model ? ModelControler : set == PoolSet::Effect ? EffectControler : UIControler;
    if (!slot) Init();
    return slot.get();
}

eng::GameObject* PoolManager::TakeIdle(PoolSet set, const std::string& pool) {
    GameObjectPoolCtrl* ctrl = Set(set);
    GameObjectPool* p = ctrl ? ctrl->GetPool(pool) : nullptr;
    // An idle object someone destroyed while it waited comes back missing: take the next one.
    while (p && p->idleCount() > 0)
        if (eng::GameObject* obj = p->Get()) return obj;
    return nullptr;
}

void PoolManager::MarkTaken(eng::GameObject& obj, PoolSet set, const std::string& pool, float lifetime) {
    PooledObject* marker = obj.GetComponent<PooledObject>();
    if (!marker) marker = obj.AddComponent<PooledObject>();
    marker->taken(*this, set, pool, lifetime);
}

// --- a pooled object -------------------------------------------------------------------------

void PooledObject::taken(PoolManager& manager, PoolSet set, const std::string& pool, float lifetime) {
    if (!manager_) {
        // First making: remember the placement a returned object gets back.
        rotation0_ = transform().localRotation();
        scale0_ = transform().localScale();
    }
    manager_.reset(&manager);
    set_ = set;
    if (pool_ != pool) pool_ = pool;
    lifetime_ = lifetime;
    age_ = 0.0f;
    out_ = true;
}

void PooledObject::Update() {
    if (!out_ || lifetime_ <= 0.0f) return;
    age_ += engine().time.deltaTime();
    if (age_ >= lifetime_) Despawn();
}

void PooledObject::reset() {
    // Only the object's own system: looking through children would cost an allocation per return.
    if (eng::ParticleSystem* system = GetComponent<eng::ParticleSystem>()) {
        system->Stop();
        system->Clear();
    }
    transform().setLocalRotation(rotation0_);
    transform().setLocalScale(scale0_);
    age_ = 0.0f;
}

void PooledObject::Despawn() {
    if (!out_) return;  // already back: a second Despawn must not file it twice
    out_ = false;
    PoolManager* manager = manager_.get();
    GameObjectPoolCtrl* ctrl = manager ? manager->Set(set_) : nullptr;
    GameObjectPool* pool = ctrl ? ctrl->GetPool(pool_) : nullptr;
    if (!pool) {
        eng::GameObject::Destroy(&gameObject());
        return;
    }
    reset();
    pool->Recycle(&gameObject());
}

void PooledObject::Despawn(eng::GameObject* obj) {
    if (!obj) return;
    if (PooledObject* marker = obj->GetComponent<PooledObject>(); marker && marker->out_) marker->Despawn();
    else eng::GameObject::Destroy(obj);
}

TRICKDOOR_REFLECT(PoolManager) {
    t.operation("Init", &PoolManager::Init);
    t.operation("Release", &PoolManager::Release);
}

}  // namespace game
