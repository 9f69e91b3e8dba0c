#include <gtest/gtest.h>
#include "engine/host/EngineContext.h"

#include <string>
#include <vector>

#include "engine/host/Frame.h"
#include "engine/reflect/Reflect.h"
#include "engine/scene/Loader.h"
#include "engine/scene/World.h"
#include "tests/engine/support/EngineFixture.h"
#include "engine/input/Input.h"

namespace eng {
namespace {

// A function-local static, so the recorders and the tests share one list for the life of the
// process. It is returned by reference, which lets a test clear it between two phases.
std::vector<std::string>& journal() {
    static std::vector<std::string> j;
    return j;
}

// Writes every hook it gets into the journal as "<name>.<hook>".
class HookRecorder : public Component {
public:
    // While this is empty, entries carry the object's name. It is read at the time of a hook, so
    // hooks that ran before it was set are journalled under the object's name.
    std::string label;
    void Awake() override { note("Awake"); }
    void OnEnable() override { note("OnEnable"); }
    void Start() override { note("Start"); }
    void Update() override { note("Update"); }
    void OnDisable() override { note("OnDisable"); }
    void OnDestroy() override { note("OnDestroy"); }

protected:
    void onAttached() override { note("onAttached"); }

private:
    // The name is looked up during the call, in OnDestroy too, so an unlabelled recorder needs its
    // game object to be still reachable while it is torn down.
    void note(const char* hook) { journal().push_back((label.empty() ? gameObject().name() : label) + "." + hook); }
};

// The JSON in these tests leaves "label" out, so loaded recorders are told apart by object names
// such as "Root" and "A1".
TRICKDOOR_REFLECT(HookRecorder) { t.field("label", &HookRecorder::label); }

// Gives the first match, or the largest size_t when there is none. A missing entry therefore sorts
// after every real one, and a less-than check fails if its left-hand entry was never written.
size_t indexOf(const std::string& entry) {
    auto& j = journal();
    for (size_t i = 0; i < j.size(); ++i)
        if (j[i] == entry) return i;
    return size_t(-1);
}

// Compares whole entries, so "A.Awake" does not count "A1.Awake". The cast turns the signed result
// of std::count into the unsigned type that the 0u and 1u checks expect.
size_t countOf(const std::string& entry) {
    return size_t(std::count(journal().begin(), journal().end(), entry));
}

class LifecycleTest : public test::EngineFixture {
protected:
    // The base set-up comes first. The recorder type has to be registered before a test loads JSON
    // that names it, and the journal still holds the previous test's entries until it is cleared
    // here.
    void SetUp() override {
        EngineFixture::SetUp();
        registerTypes<HookRecorder>(Registry::process());
        journal().clear();
    }
};

TEST_F(LifecycleTest, LoadedSceneWakesEverythingBeforeAnyStartAndStartsBeforeFirstFrame) {
    auto data = nlohmann::json::parse(R"({
        "name": "Root", "components": [ { "type": "HookRecorder" } ],
        "children": [
            { "name": "A", "components": [ { "type": "HookRecorder" } ],
              "children": [ { "name": "A1", "components": [ { "type": "HookRecorder" } ] } ] },
            { "name": "Off", "active": false, "components": [ { "type": "HookRecorder" } ] },
            { "name": "B", "components": [ { "type": "HookRecorder", "enabled": false } ] } ] })");
    GameObject* root = engine().loader.instantiateJson(data, "inline");
    ASSERT_NE(root, nullptr);
    // Nothing starts during the load itself.
    EXPECT_EQ(countOf("Root.Start"), 0u);
    engine().frame.run(0.02f);

    size_t lastAwake = 0, firstStart = size_t(-1);
    for (size_t i = 0; i < journal().size(); ++i) {
        const std::string& e = journal()[i];
        if (e.ends_with(".Awake")) lastAwake = i;
        if (e.ends_with(".Start")) firstStart = std::min(firstStart, i);
    }
    EXPECT_LT(lastAwake, firstStart);
    for (const char* name : {"Root", "A", "A1"}) {
        const std::string n = name;
        EXPECT_EQ(countOf(n + ".Awake"), 1u) << n;
        EXPECT_LT(indexOf(n + ".Start"), indexOf(n + ".Update")) << n;
    }
    // A switched-off object sleeps; a disabled component wakes but is neither enabled nor started.
    EXPECT_EQ(countOf("Off.Awake"), 0u);
    EXPECT_EQ(countOf("B.Awake"), 1u);
    EXPECT_EQ(countOf("B.OnEnable"), 0u);
    EXPECT_EQ(countOf("B.Start"), 0u);

    // Start runs once, whatever happens later.
    engine().frame.run(0.02f);
    EXPECT_EQ(countOf("Root.Start"), 1u);
}

TEST_F(LifecycleTest, DeactivatingAParentDisablesTheSubtreeAndReactivatingEnablesIt) {
    GameObject* parent = GameObject::Create(world(), "P");
    GameObject* child = GameObject::Create("C", parent->transform());
    GameObject* grandChild = GameObject::Create("G", child->transform());
    for (GameObject* o : {parent, child, grandChild}) o->AddComponent<HookRecorder>();
    child->SetActive(false);  // its own flag off: stays off when the parent comes back
    engine().frame.run(0.02f);
    journal().clear();

    parent->SetActive(false);
    EXPECT_FALSE(grandChild->activeInHierarchy());
    EXPECT_TRUE(grandChild->activeSelf());
    EXPECT_EQ(journal(), std::vector<std::string>{"P.OnDisable"});

    parent->SetActive(true);
    EXPECT_EQ(journal(), (std::vector<std::string>{"P.OnDisable", "P.OnEnable"}));
    child->SetActive(true);
    EXPECT_EQ(countOf("C.Awake"), 0u);  // it woke when it was made, creation hooks run once
    EXPECT_EQ(countOf("C.OnEnable"), 1u);
    EXPECT_EQ(countOf("G.OnEnable"), 1u);
    EXPECT_LT(indexOf("C.OnEnable"), indexOf("G.OnEnable"));
}

// Where a component registers with its context's systems: once, as it is added, before it wakes,
// also on an object that is switched off (which wakes it only later).
TEST_F(LifecycleTest, AComponentIsAttachedOnceAsItIsAddedBeforeItWakes) {
    for (const bool active : {true, false}) {
        SCOPED_TRACE(active ? "active object" : "switched-off object");
        journal().clear();
        GameObject* o = GameObject::Create(world(), "O");
        o->SetActive(active);
        o->AddComponent<HookRecorder>();
        ASSERT_FALSE(journal().empty());
        EXPECT_EQ(journal().front(), "O.onAttached");
        EXPECT_EQ(countOf("O.Awake"), active ? 1u : 0u);
        o->SetActive(false);
        o->SetActive(true);
        EXPECT_EQ(countOf("O.onAttached"), 1u);
        EXPECT_EQ(countOf("O.Awake"), 1u);
        GameObject::Destroy(o);
        engine().world.flushDestroyed();
    }
}

TEST_F(LifecycleTest, DestructionWaitsForTheEndOfTheFrameTakesChildrenAndEmptiesHandles) {
    GameObject* parent = GameObject::Create(world(), "P");
    GameObject* child = GameObject::Create("C", parent->transform());
    auto* rec = child->AddComponent<HookRecorder>();
    Handle<GameObject> parentHandle(parent), childHandle(child);
    Handle<HookRecorder> recHandle(rec);
    const Handle<Component> asComponent(recHandle);  // made from another handle's link
    Handle<GameObject> repointed(child);
    repointed.reset(parent);
    engine().frame.run(0.02f);

    GameObject::Destroy(parent);
    // Still there for the rest of this frame.
    EXPECT_EQ(childHandle.get(), child);
    EXPECT_EQ(recHandle.get(), rec);
    EXPECT_EQ(asComponent.get(), rec);
    EXPECT_EQ(repointed.get(), parent);
    EXPECT_EQ(countOf("C.OnDestroy"), 0u);
    engine().world.flushDestroyed();

    EXPECT_FALSE(parentHandle);
    EXPECT_FALSE(childHandle);
    EXPECT_FALSE(recHandle);
    EXPECT_FALSE(asComponent);
    EXPECT_FALSE(repointed);
    repointed.reset();
    EXPECT_EQ(repointed.get(), nullptr);
    EXPECT_EQ(countOf("C.OnDisable"), 1u);
    EXPECT_EQ(countOf("C.OnDestroy"), 1u);
    EXPECT_EQ(engine().world.objectCount(), 0u);
}

TEST_F(LifecycleTest, ObjectsMadeAndDestroyedWithNoFrameBetweenDoNotPileUpWaitingForStart) {
    // A tool loading and dropping levels in a loop never runs a frame; each component's handle
    // in the start list would keep its memory.
    auto data = nlohmann::json::parse(R"({ "name": "Thing", "components": [ { "type": "HookRecorder" } ] })");
    for (int i = 0; i < 20000; ++i) {
        GameObject::Destroy(engine().loader.instantiateJson(data, "inline"));
        engine().world.flushDestroyed();
    }
    // The flush that destroys them lets go of their handles.
    EXPECT_EQ(engine().world.pendingStartCount(), 0u);
    EXPECT_EQ(countOf("Thing.Start"), 0u);
    GameObject* kept = engine().loader.instantiateJson(data, "inline");  // the living still start
    // A component destroyed on its own goes from the list too; its living neighbour stays.
    GameObject* pair = GameObject::Create(world(), "Pair");
    pair->AddComponent<HookRecorder>()->label = "stays";
    GameObject::Destroy(pair->AddComponent<HookRecorder>());
    engine().world.flushDestroyed();
    EXPECT_EQ(engine().world.pendingStartCount(), 2u);
    engine().world.runStarts();
    EXPECT_EQ(countOf("Thing.Start"), 1u);
    EXPECT_EQ(countOf("stays.Start"), 1u);
    EXPECT_EQ(countOf("Pair.Start"), 0u);
    EXPECT_NE(kept, nullptr);
}

TEST_F(LifecycleTest, FindFirstSkipsSwitchedOffObjects) {
    GameObject* off = GameObject::Create(world(), "Off");
    off->AddComponent<HookRecorder>()->label = "off";
    off->SetActive(false);
    EXPECT_EQ(engine().world.findFirst<HookRecorder>(), nullptr);
    GameObject* on = GameObject::Create(world(), "On");
    auto* r = on->AddComponent<HookRecorder>();
    EXPECT_EQ(engine().world.findFirst<HookRecorder>(), r);
}

// The world stops calling an object's per-frame hooks once none of its components has one; a
// component added later, or one that starts later, is called all the same.
TEST_F(LifecycleTest, ObjectsWithoutFrameHooksStillGetTheComponentsAddedLater) {
    GameObject* o = GameObject::Create(world(), "Quiet");
    o->AddComponent<Component>();
    GameObject* late = GameObject::Create(world(), "Late");
    late->AddComponent<Component>();
    auto* waiting = late->AddComponent<HookRecorder>();
    waiting->setEnabled(false);
    auto frames = [this](int n) {
        for (int i = 0; i < n; ++i) engine().frame.run(1.0f / 60.0f);
    };
    frames(3);
    EXPECT_EQ(countOf("Late.Update"), 0u);

    o->AddComponent<HookRecorder>();
    waiting->setEnabled(true);
    frames(2);
    EXPECT_EQ(countOf("Quiet.Start"), 1u);
    EXPECT_EQ(countOf("Quiet.Update"), 2u);
    EXPECT_EQ(countOf("Late.Update"), 2u);
}

// Writes "<name>.KeyUpdate" for every Update, which it says matters only when a key went down.
class KeyWatcher : public Component {
public:
    void Update() override {
        updateOnlyOnKeyDown();
        journal().push_back(gameObject().name() + ".KeyUpdate");
    }
};

// An Update that waits for keys is called in the frames where a key (or a mouse button) went down,
// and only in those; its object's other components are called every frame all the same.
TEST_F(LifecycleTest, UpdatesThatWaitForKeysRunOnlyInFramesWithAKeyDown) {
    GameObject* keysOnly = GameObject::Create(world(), "KeysOnly");
    keysOnly->AddComponent<KeyWatcher>();
    GameObject* mixed = GameObject::Create(world(), "Mixed");
    mixed->AddComponent<KeyWatcher>();
    mixed->AddComponent<HookRecorder>();
    auto frame = [this] { engine().frame.run(1.0f / 60.0f); };
    frame();  // starts; each Update runs once and says what it waits for
    journal().clear();

    frame();
    frame();
    engine().input.injectKeyDown(Key::P);
    frame();
    engine().input.injectKeyUp(Key::P);
    frame();
    EXPECT_EQ(journal(), (std::vector<std::string>{"Mixed.Update", "Mixed.Update", "KeysOnly.KeyUpdate",
                                                   "Mixed.KeyUpdate", "Mixed.Update", "Mixed.Update"}));
}

class TransformTest : public test::EngineFixture {};

TEST_F(TransformTest, WorldValuesFollowParentsAndEulerRoundTrips) {
    GameObject* parent = GameObject::Create(world(), "P");
    parent->transform().setLocalPosition({2, 1, 0});
    parent->transform().setLocalEulerAngles({0, 0, 90});
    parent->transform().setLocalScale({2, 2, 1});
    GameObject* child = GameObject::Create("C", parent->transform());
    child->transform().setLocalPosition({1, 0, 0});
    const glm::vec3 wp = child->transform().position();
    EXPECT_NEAR(wp.x, 2.0f, 1e-5);
    EXPECT_NEAR(wp.y, 3.0f, 1e-5);

    // Re-parenting keeps the world place by default.
    child->transform().setParent(nullptr);
    EXPECT_NEAR(child->transform().localPosition().y, 3.0f, 1e-5);

    for (glm::vec3 e : {glm::vec3(0, 0, 30), glm::vec3(0, 180, 0), glm::vec3(20, 40, 60), glm::vec3(0, 180, 350)}) {
        const glm::vec3 back = eulerFromQuat(quatFromEuler(e));
        const glm::quat a = quatFromEuler(e), b = quatFromEuler(back);
        EXPECT_NEAR(std::abs(glm::dot(a, b)), 1.0f, 1e-5) << e.x << "," << e.y << "," << e.z;
    }
    EXPECT_NEAR(eulerFromQuat(quatFromEuler({0, 0, -90})).z, 270.0f, 1e-3);
    engine().world.clear();
}

// Looking children up by name among many (a level's root): after each change, find() gives what
// a walk over the children in sibling order gives.
struct ManyChildrenCase {
    const char* name;
    void (*change)(World& world, Transform& parent, GameObject& firstTwin, GameObject& secondTwin);
};

class ManyChildrenFind : public TransformTest, public ::testing::WithParamInterface<ManyChildrenCase> {};

TEST_P(ManyChildrenFind, FindsTheFirstInSiblingOrderAfterTheChange) {
    GameObject* parent = GameObject::Create(world(), "Root");
    std::vector<GameObject*> kids;
    for (int i = 0; i < 24; ++i)
        kids.push_back(GameObject::Create(i == 2 || i == 9 ? "Twin" : "C" + std::to_string(i), parent->transform()));
    Transform& root = parent->transform();
    ASSERT_EQ(root.find("Twin"), &kids[2]->transform());  // the first look-up makes the index
    ASSERT_EQ(root.find("C5"), &kids[5]->transform());

    GetParam().change(world(), root, *kids[2], *kids[9]);

    auto walk = [&](const std::string& name) -> Transform* {
        for (Transform* c : root.children())
            if (c->gameObject().name() == name && !c->gameObject().isDestroyed()) return c;
        return nullptr;
    };
    for (const std::string name : {"Twin", "Other", "C3", "C5", "C7", "C20", "Late"})
        EXPECT_EQ(root.find(name), walk(name)) << name;
    engine().world.clear();
    engine().world.flushDestroyed();
}

INSTANTIATE_TEST_SUITE_P(
    Transform, ManyChildrenFind,
    ::testing::Values(
        ManyChildrenCase{"FirstTwinRenamed", [](World&, Transform&, GameObject& a, GameObject&) { a.setName("Other"); }},
        ManyChildrenCase{"SecondTwinRenamed", [](World&, Transform&, GameObject&, GameObject& b) { b.setName("Other"); }},
        ManyChildrenCase{"FirstTwinLeaves", [](World&, Transform&, GameObject& a, GameObject&) { a.transform().setParent(nullptr); }},
        ManyChildrenCase{"FirstTwinDestroyed", [](World& w, Transform&, GameObject& a, GameObject&) {
                             GameObject::Destroy(&a);
                             w.flushDestroyed();
                         }},
        ManyChildrenCase{"BothTwinsRenamed", [](World&, Transform&, GameObject& a, GameObject& b) {
                             a.setName("Other");
                             b.setName("Other");
                         }},
        ManyChildrenCase{"ThirdTwinComes", [](World&, Transform& root, GameObject& a, GameObject&) {
                             a.setName("Other");
                             GameObject::Create("Twin", root)->transform().setAsFirstSibling();
                         }},
        ManyChildrenCase{"SecondTwinMovesFirst", [](World&, Transform&, GameObject&, GameObject& b) {
                             b.transform().setAsFirstSibling();
                         }},
        ManyChildrenCase{"RenamedIntoATwinAndBack", [](World&, Transform& root, GameObject&, GameObject&) {
                             GameObject& c3 = root.find("C3")->gameObject();
                             c3.setName("Twin");
                             c3.setName("C3");
                         }},
        ManyChildrenCase{"LateChildAndAFirstTwinRenamedTwice", [](World&, Transform& root, GameObject& a, GameObject&) {
                             GameObject::Create("Late", root);
                             a.setName("Other");
                             a.setName("C20");
                         }}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace eng
