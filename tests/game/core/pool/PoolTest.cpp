#include <gtest/gtest.h>
#include "engine/host/EngineContext.h"

#include <string>
#include <vector>

#include "engine/io/Log.h"
#include "engine/scene/GameObject.h"
#include "game/core/pool/ObjectPool.h"
#include "game/core/pool/PoolManager.h"
#include "game/core/pool/PooledObject.h"
#include "engine/render/ParticleSystem.h"
#include "game/core/pool/QuickList.h"
#include "tests/engine/support/EngineFixture.h"

namespace game::test {
namespace {

class PoolTest : public eng::test::EngineFixture {
protected:
    // The pools' root object and an initialised manager.
    PoolManager* manager() {
        // Init looks for an object of this name; without one it logs an error and makes no sets. A
        // test that calls manager() again adds another such object and runs Init again, so getting
        // the same pool back also shows that a repeated Init keeps the sets.
        world().createObject("PoolManager");
        PoolManager* m = PoolManager::Instance(world());
        m->Init();
        return m;
    }
};

TEST_F(PoolTest, TakingAndReturningReusesObjectsAndAReturnedObjectIsReset) {
    GameObjectPool* pool = manager()->EffectControler->GetPool("Dust");
    ASSERT_NE(pool, nullptr);
    EXPECT_EQ(pool->Get(), nullptr);  // nothing idle yet

    eng::GameObject* parent = world().createObject("Level");
    eng::GameObject* a = world().createObject("A", &parent->transform());
    eng::GameObject* b = world().createObject("B", &parent->transform());
    a->transform().setLocalPosition({4, 5, 0});
    pool->Recycle(a);
    pool->Recycle(b);
    // Returned: switched off and held under the pool's own container, local placement kept.
    EXPECT_FALSE(a->activeSelf());
    EXPECT_EQ(a->transform().parent(), &pool->Root());
    EXPECT_EQ(pool->Root().parent()->gameObject().name(), "Effect");
    EXPECT_EQ(a->transform().localPosition(), glm::vec3(4, 5, 0));

    // Oldest first, switched on, the very same objects.
    EXPECT_EQ(pool->Get(), a);
    EXPECT_TRUE(a->activeSelf());
    EXPECT_EQ(pool->Get(), b);
    EXPECT_EQ(pool->Get(), nullptr);

    // The same name gives the same pool.
    EXPECT_EQ(manager()->EffectControler->GetPool("Dust"), pool);
    EXPECT_EQ(manager()->EffectControler->GetPool(""), nullptr);
}

TEST_F(PoolTest, APoolKeepsOneMoreThanItsSizeAndDestroysTheRest) {
    GameObjectPool* pool = manager()->ModelControler->GetPool("Bullet");
    std::vector<eng::Handle<eng::GameObject>> made;
    // Twelve returns against a limit that lets eleven stay: B0 to B10 are kept, and B11, which
    // comes last, is destroyed instead of pushing out an older one.
    for (int i = 0; i < 12; ++i) {
        eng::GameObject* obj = world().createObject("B" + std::to_string(i));
        made.emplace_back(obj);
        pool->Recycle(obj);
    }
    world().flushDestroyed();
    EXPECT_EQ(pool->idleCount(), 11u);
    EXPECT_EQ(made[11].get(), nullptr);
    EXPECT_NE(made[10].get(), nullptr);
}

TEST_F(PoolTest, AnIdleObjectDestroyedElsewhereComesBackMissing) {
    GameObjectPool* pool = manager()->UIControler->GetPool("Tip");
    eng::GameObject* a = world().createObject("A");
    pool->Recycle(a);
    eng::GameObject::Destroy(a);
    world().flushDestroyed();
    // The dead entry is taken off and handed out as null, not skipped, so a caller must be ready
    // for null even when idleCount() was not zero.
    EXPECT_EQ(pool->Get(), nullptr);
    EXPECT_EQ(pool->idleCount(), 0u);
}

TEST_F(PoolTest, ReleasingEmptiesPoolsAndTheirContainers) {
    PoolManager* m = manager();
    GameObjectPoolCtrl& set = *m->EffectControler;
    GameObjectPool* pool = set.GetPool("Splash");
    eng::Handle<eng::GameObject> idle(world().createObject("S"));
    pool->Recycle(idle.get());
    eng::Handle<eng::GameObject> container(&pool->Root().gameObject());
    set.ReleasePool(pool);  // emptied, still known
    world().flushDestroyed();
    EXPECT_EQ(idle.get(), nullptr);
    EXPECT_EQ(container.get(), nullptr);
    EXPECT_EQ(set.GetPool("Splash"), pool);
    set.ReleasePool(std::string("Splash"));  // emptied and forgotten
    EXPECT_EQ(set.poolCount(), 0u);

    eng::Handle<eng::GameObject> setRoot(set.root());
    m->Release();
    world().flushDestroyed();
    EXPECT_EQ(setRoot.get(), nullptr);
    EXPECT_EQ(m->EffectControler, nullptr);
}

TEST_F(PoolTest, InitWithoutThePoolObjectLogsAndMakesNoSets) {
    eng::LogCapture log(engine().log);
    PoolManager* m = PoolManager::Instance(world());
    m->Init();
    EXPECT_TRUE(log.contains("[error] 没有找到对象池GameObject"));
    EXPECT_EQ(m->ModelControler, nullptr);
}

// What the game's own callers go through: Take makes or reuses, Despawn (or the lifetime) gives back.
TEST_F(PoolTest, TakenObjectsGoBackResetAndComeOutAgain) {
    PoolManager* m = manager();
    int made = 0;
    auto make = [&] {
        ++made;
        eng::GameObject* obj = world().createObject("Shot");
        obj->AddComponent<eng::ParticleSystem>()->playOnAwake = false;
        obj->transform().setLocalScale({2, 2, 1});
        return obj;
    };
    eng::GameObject* a = m->Take(PoolSet::Model, "Shot", 0.0f, make);
    ASSERT_NE(a, nullptr);
    a->transform().setParent(nullptr, false);
    a->transform().setLocalScale({-2, 2, 1});  // a caller flipped it
    a->GetComponent<eng::ParticleSystem>()->Emit(5);
    PooledObject::Despawn(a);
    EXPECT_FALSE(a->activeSelf());
    EXPECT_EQ(a->transform().localScale(), glm::vec3(2, 2, 1)) << "back to the scale it was made with";
    EXPECT_EQ(a->GetComponent<eng::ParticleSystem>()->particleCount(), 0u);
    PooledObject::Despawn(a);  // a second return files nothing twice
    EXPECT_EQ(m->ModelControler->GetPool("Shot")->idleCount(), 1u);

    EXPECT_EQ(m->Take(PoolSet::Model, "Shot", 0.0f, make), a);
    EXPECT_TRUE(a->activeSelf());
    eng::GameObject* b = m->Take(PoolSet::Model, "Shot", 0.0f, make);
    EXPECT_NE(b, a);
    EXPECT_EQ(made, 2) << "the pool was empty the second time";
}

TEST_F(PoolTest, ALifetimeGivesTheObjectBackByItselfAndANonPooledOneIsDestroyed) {
    PoolManager* m = manager();
    eng::GameObject* fx = m->Take(PoolSet::Effect, "Dust", 0.5f, [&] { return world().createObject("Dust"); });
    fx->transform().setParent(nullptr, false);
    runFor(0.4f);
    EXPECT_TRUE(fx->activeSelf());
    runFor(0.2f);
    EXPECT_FALSE(fx->activeSelf());
    EXPECT_EQ(m->EffectControler->GetPool("Dust")->idleCount(), 1u);

    eng::Handle<eng::GameObject> plain(world().createObject("Plain"));
    PooledObject::Despawn(plain.get());
    world().flushDestroyed();
    EXPECT_EQ(plain.get(), nullptr);
}

TEST_F(PoolTest, FindNeverMakesAManagerAndTakeWithoutThePoolObjectStillMakes) {
    EXPECT_EQ(PoolManager::Find(world()), nullptr);
    EXPECT_EQ(world().findFirst<PoolManager>(), nullptr);
    eng::LogCapture log(engine().log);
    PoolManager* m = PoolManager::Instance(world());  // no "PoolManager" object: no sets
    eng::GameObject* obj = m->Take(PoolSet::Effect, "Dust", 0.0f, [&] { return world().createObject("Dust"); });
    ASSERT_NE(obj, nullptr);
    eng::Handle<eng::GameObject> handle(obj);
    PooledObject::Despawn(obj);  // nowhere to go back to: destroyed
    world().flushDestroyed();
    EXPECT_EQ(handle.get(), nullptr);
    EXPECT_TRUE(log.contains("没有找到对象池GameObject"));
}

struct Scratch {
    int value = 0;
};

TEST_F(PoolTest, ObjectPoolHandsOutTheLastReturnedFirst) {
    auto a = Core::ObjectPool::Take<Scratch>(engine());
    auto b = Core::ObjectPool::Take<Scratch>(engine());
    Scratch* pa = a.get();
    Scratch* pb = b.get();
    Core::ObjectPool::Return(engine(), std::move(a));
    Core::ObjectPool::Return(engine(), std::move(b));
    Core::ObjectPool::Return(engine(), std::unique_ptr<Scratch>{});  // ignored
    EXPECT_EQ(Core::ObjectPool::IdleCount<Scratch>(engine()), 2u);
    // The taken object is a temporary that dies at the end of the statement and does not go back,
    // so the next Take reaches the one returned before it.
    EXPECT_EQ(Core::ObjectPool::Take<Scratch>(engine()).get(), pb);
    EXPECT_EQ(Core::ObjectPool::Take<Scratch>(engine()).get(), pa);

    auto list = Core::ObjectPool::TakeListInt(engine());
    list->assign({1, 2, 3});
    const int* storage = list->data();
    Core::ObjectPool::Return(engine(), std::move(list));
    auto again = Core::ObjectPool::TakeListInt(engine());
    EXPECT_TRUE(again->empty());  // emptied on the way out
    EXPECT_EQ(again->data(), storage);
    Core::ObjectPool::ReleaseAll<std::vector<int32_t>>(engine());
    EXPECT_EQ(Core::ObjectPool::IdleCount<std::vector<int32_t>>(engine()), 0u);
}

TEST(QuickListTest, GrowsTrimsAndRemovesInPlace) {
    QuickList<int> list;
    EXPECT_EQ(list.Capacity(), 8u);
    // The ninth Add outgrows 8 and goes straight to 32, not 16; the 33rd outgrows 32 and gives 64.
    for (int i = 0; i < 9; ++i) list.Add(i);
    EXPECT_EQ(list.Capacity(), 32u);
    for (int i = 9; i < 33; ++i) list.Add(i);
    EXPECT_EQ(list.Capacity(), 64u);

    list.RemoveAt(33);  // at Count: nothing
    list.RemoveAt(99);
    EXPECT_EQ(list.Count(), 33u);
    // Removes by value and closes the gap: 33 entries become 32 and index 5 now holds 6. A value
    // that is not in the list changes nothing.
    list.Remove(5);
    list.Remove(1000);
    EXPECT_EQ(list.Count(), 32u);
    EXPECT_EQ(list[5], 6);
    list.RemoveAt(0);
    EXPECT_EQ(list[0], 1);

    list.Clear();  // keeps the buffer and what is in it
    EXPECT_EQ(list.Count(), 0u);
    EXPECT_EQ(list.Capacity(), 64u);
    EXPECT_EQ(list[0], 1);

    QuickList<int> nine;
    for (int i = 0; i < 9; ++i) nine.Add(i);
    // ToArray cuts the buffer to fit: the capacity was 32 after the ninth Add and is 9 afterwards.
    auto [data, length] = nine.ToArray();
    EXPECT_EQ(length, 9u);
    EXPECT_EQ(data[8], 8);
    EXPECT_EQ(nine.Capacity(), 9u);

    // Capacity 0 means no buffer at all: Remove has to cope with that, the first Add allocates 32,
    // and trimming the emptied list gives the buffer up again.
    QuickList<int> none(0);
    EXPECT_FALSE(none.HasBuffer());
    none.Remove(1);
    none.Add(7);
    EXPECT_EQ(none.Capacity(), 32u);
    none.Clear();
    none.Trim();
    EXPECT_FALSE(none.HasBuffer());
}

}  // namespace
}  // namespace game::test
