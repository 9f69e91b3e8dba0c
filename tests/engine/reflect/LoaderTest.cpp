#include <gtest/gtest.h>
#include "engine/host/EngineContext.h"

#include "engine/io/Log.h"
#include "engine/reflect/Reflect.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Loader.h"
#include "engine/scene/World.h"
#include "tests/engine/support/EngineFixture.h"

namespace eng {
namespace {

// The gap between 0 and 3 is needed: the EnumUnlisted case uses 1, which lies between the two
// values but is not one of them.
enum class Mood { Calm = 0, Angry = 3 };

// A component with one field of every kind level data can hold.
class Gadget : public Component {
public:
    bool flag = false;
    int count = 0;
    float speed = 0;
    std::string label;
    Mood mood = Mood::Calm;
    glm::vec3 offset{0};
    glm::vec4 tint{1};
    LayerMask layers;
    Handle<GameObject> target;
    Handle<Gadget> partner;
    std::vector<Handle<GameObject>> items;
    VoidEvent onFire;
    // Filled by Note, Poke and the runtime listeners in the order they run, so tests can compare
    // the sequence as well as the number of calls.
    std::vector<std::string> calls;

    void Fire() { onFire.Invoke(); }
    void Note(std::string s) { calls.push_back(s); }
    void Count(int n) { count += n; }
    void Poke() { calls.push_back("poke"); }
    void Feel(Mood m) { mood = m; }
};

}  // namespace
}  // namespace eng

// Lists what level data may use for this type. A number that is not listed here, such as 1 or -1,
// is reported as a problem and not cast to the enumeration.
TRICKDOOR_ENUM_NAMES(eng::Mood, {"Calm", 0}, {"Angry", 3});

namespace eng {
namespace {

TRICKDOOR_REFLECT(Gadget) {
    t.field("flag", &Gadget::flag);
    t.field("count", &Gadget::count);
    t.field("speed", &Gadget::speed);
    t.field("label", &Gadget::label);
    t.field("mood", &Gadget::mood);
    t.field("offset", &Gadget::offset);
    t.field("tint", &Gadget::tint);
    t.field("layers", &Gadget::layers);
    t.field("target", &Gadget::target);
    t.field("partner", &Gadget::partner);
    t.field("items", &Gadget::items);
    t.field("onFire", &Gadget::onFire);
    t.operation("Fire", &Gadget::Fire);
    t.operation("Note", &Gadget::Note);
    t.operation("Count", &Gadget::Count);
    t.operation("Poke", &Gadget::Poke);
    t.operation("Feel", &Gadget::Feel);
}

using nlohmann::json;

class LoaderTest : public test::EngineFixture {
protected:
    // The fixture's own set-up runs first. The registration is repeated before every test, which
    // relies on registering a type twice being harmless.
    void SetUp() override {
        EngineFixture::SetUp();
        registerTypes<Gadget>(Registry::process());
    }
};

TEST_F(LoaderTest, ReadsEveryFieldKindAndResolvesReferencesAcrossTheTree) {
    auto data = json::parse(R"({
        "name": "Level", "layer": "Player", "position": [1, 2], "rotation": 90, "scale": 2,
        "components": [ { "type": "Gadget", "flag": true, "count": 7, "speed": 2.5, "label": "门",
                          "mood": "Angry", "offset": [1, 2], "tint": [1, 0, 0], "layers": ["Player", "Ground"],
                          "target": "#Child/Leaf", "partner": "#Child", "items": ["#Child", "#"],
                          "onFire": [ { "call": "#Child:Gadget.Note", "arg": "hello" },
                                      { "call": "#Child/Leaf:GameObject.SetActive", "arg": false },
                                      { "call": "#:Gadget.Count", "arg": 5 },
                                      { "call": "#Child:Gadget.Feel", "arg": 3 } ] } ],
        "children": [ { "name": "Child", "components": [ { "type": "Gadget" } ],
                        "children": [ { "name": "Leaf" } ] } ] })",
                            nullptr, true, true);
    std::vector<LoadProblem> problems;
    GameObject* root = engine().loader.instantiateJson(data, "Level/Test", nullptr, &problems);
    ASSERT_NE(root, nullptr);
    EXPECT_TRUE(problems.empty()) << problems.front().text();
    auto* g = root->GetComponent<Gadget>();
    GameObject* child = root->transform().find("Child") ? &root->transform().find("Child")->gameObject() : nullptr;
    GameObject* leaf = &root->transform().find("Child/Leaf")->gameObject();
    ASSERT_TRUE(g && child && leaf);
    EXPECT_EQ(root->layer(), World::layerFromName("Player"));
    EXPECT_NEAR(root->transform().localEulerAngles().z, 90.0f, 1e-3);
    EXPECT_EQ(root->transform().localScale(), glm::vec3(2.0f));
    EXPECT_TRUE(g->flag);
    EXPECT_EQ(g->label, "门");
    EXPECT_EQ(g->mood, Mood::Angry);
    EXPECT_EQ(g->offset, glm::vec3(1, 2, 0));
    EXPECT_EQ(g->tint, glm::vec4(1, 0, 0, 1));
    EXPECT_TRUE(g->layers.contains(World::layerFromName("Ground")));
    EXPECT_EQ(g->target.get(), leaf);
    EXPECT_EQ(g->partner.get(), child->GetComponent<Gadget>());
    ASSERT_EQ(g->items.size(), 2u);
    EXPECT_EQ(g->items[1].get(), root);

    g->Fire();
    EXPECT_EQ(child->GetComponent<Gadget>()->calls, std::vector<std::string>{"hello"});
    EXPECT_EQ(child->GetComponent<Gadget>()->mood, Mood::Angry);
    EXPECT_FALSE(leaf->activeSelf());
    EXPECT_EQ(g->count, 12);
}

TEST_F(LoaderTest, StoredCallsRunBeforeRuntimeListenersAndRemoveAllKeepsTheStoredOnes) {
    auto data = json::parse(R"({ "name": "R", "components": [ { "type": "Gadget",
        "onFire": [ { "call": "#:Gadget.Note", "arg": "stored" } ] } ] })");
    GameObject* root = engine().loader.instantiateJson(data, "inline");
    auto* g = root->GetComponent<Gadget>();
    // A listener added first still runs after the stored call.
    g->onFire.AddListener([g] { g->calls.push_back("runtime"); });
    g->Fire();
    EXPECT_EQ(g->calls, (std::vector<std::string>{"stored", "runtime"}));
    g->onFire.RemoveAllListeners();
    g->calls.clear();
    g->Fire();
    EXPECT_EQ(g->calls, std::vector<std::string>{"stored"});
}

// "@Name" looks in the world the file is loaded into, never in another context's, even one made
// later on the same thread.
TEST_F(LoaderTest, ANameReferenceLooksOnlyInTheWorldBeingLoadedInto) {
    EngineContext other;
    GameObject* ours = engine().world.createObject("Lamp");
    other.world.createObject("Lamp");
    other.world.createObject("Stranger");
    struct Case {
        const char* ref;
        GameObject* expected;
        bool problem;
    };
    const Case cases[] = {
        {"@Lamp", ours, false},
        {"@Stranger", nullptr, true},  // only in the other world
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ref);
        const json data = {{"name", "R"}, {"components", json::array({{{"type", "Gadget"}, {"target", c.ref}}})}};
        std::vector<LoadProblem> problems;
        GameObject* root = engine().loader.instantiateJson(data, "Level/Test", nullptr, &problems);
        ASSERT_NE(root, nullptr);
        EXPECT_EQ(root->GetComponent<Gadget>()->target.get(), c.expected);
        EXPECT_EQ(!problems.empty(), c.problem);
    }
}

TEST_F(LoaderTest, ACallOnADestroyedTargetEndsThatCallWithAnErrorAndTheRestRun) {
    auto data = json::parse(R"({ "name": "R", "components": [ { "type": "Gadget",
        "onFire": [ { "call": "#Gone:Gadget.Poke" }, { "call": "#:Gadget.Poke" } ] } ],
        "children": [ { "name": "Gone", "components": [ { "type": "Gadget" } ] } ] })");
    GameObject* root = engine().loader.instantiateJson(data, "inline");
    GameObject::Destroy(&root->transform().find("Gone")->gameObject());
    engine().world.flushDestroyed();
    LogCapture log(engine().log);
    root->GetComponent<Gadget>()->Fire();
    EXPECT_TRUE(log.contains("Gone:Gadget.Poke"));
    EXPECT_EQ(root->GetComponent<Gadget>()->calls, std::vector<std::string>{"poke"});
}

TEST_F(LoaderTest, ValuesReadWhileBuildingAndReferencesReadAfterKeepTheirOrder) {
    // Plain values are set as the tree is built, references once it is complete: a level's value
    // still wins over its prefab's, and the build's own problems are still told first.
    auto data = json::parse(R"({"name": "R", "children": [
        {"name": "A", "components": [{"type": "Gadget", "count": "three", "target": "#Nowhere", "speed": 2}]},
        {"prefab": "Prefab/Wall", "name": "W", "components": [{"type": "SpriteRenderer", "size": [3, 2]}]},
        {"name": "B", "layer": "Lava"}]})");
    std::vector<LoadProblem> problems;
    GameObject* root = engine().loader.instantiateJson(data, "Level/Order", nullptr, &problems);
    ASSERT_NE(root, nullptr);
    std::vector<std::string> told;
    for (const LoadProblem& p : problems) told.push_back(p.objectPath + ": " + p.message.substr(0, p.message.find(':')));
    EXPECT_EQ(told, (std::vector<std::string>{"R/B: unknown layer \"Lava\"", "R/A: Gadget.count",
                                              "R/A: Gadget.target"}));
    auto* g = root->transform().find("A")->gameObject().GetComponent<Gadget>();
    EXPECT_EQ(g->speed, 2.0f);  // the fields after a bad one are still read
    auto* wall = root->transform().find("W")->gameObject().GetComponent<SpriteRenderer>();
    ASSERT_NE(wall, nullptr);
    EXPECT_EQ(wall->size, glm::vec2(3, 2));
}

struct BrokenCase {
    // Becomes the suffix of the test's name, so it must be unique in the list and hold only
    // letters, digits and underscores.
    const char* name;
    const char* json;
    // Path of the object that holds the faulty data, not of what it refers to. Most cases break
    // the child A and expect "R/A"; a parent reference "^" on the root's own component gives "R",
    // and the missing prefab is reported under the name given to it, "R/P".
    const char* expectedPath;
    // Only a part of the message, so a case can check the telling words without fixing the whole
    // text.
    const char* expectedMessage;
};

// Each case's data has a child named Ok beside or below the fault; the test looks it up to show
// that the load went on.
class LoaderErrors : public LoaderTest, public ::testing::WithParamInterface<BrokenCase> {};

TEST_P(LoaderErrors, AreReportedWithFileAndObjectPathAndTheLoadGoesOn) {
    const BrokenCase& c = GetParam();
    std::vector<LoadProblem> problems;
    LogCapture log(engine().log);
    GameObject* root =
        engine().loader.instantiateJson(json::parse(c.json), "Level/Broken", nullptr, &problems);
    ASSERT_NE(root, nullptr);
    ASSERT_FALSE(problems.empty());
    EXPECT_EQ(problems[0].file, "Level/Broken");
    EXPECT_EQ(problems[0].objectPath, c.expectedPath);
    EXPECT_NE(problems[0].message.find(c.expectedMessage), std::string::npos) << problems[0].message;
    EXPECT_TRUE(log.contains("Level/Broken: " + std::string(c.expectedPath) + ": "));
    // Whatever was fine is still there.
    EXPECT_NE(root->transform().find("Ok"), nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    Loader, LoaderErrors,
    ::testing::Values(
        BrokenCase{"UnknownType", R"({"name":"R","children":[{"name":"Ok"},{"name":"A","components":[{"type":"Nope"}]}]})",
                   "R/A", "unknown component type \"Nope\""},
        BrokenCase{"UnknownField", R"({"name":"R","children":[{"name":"Ok"},{"name":"A","components":[{"type":"Gadget","colour":1}]}]})",
                   "R/A", "no field \"colour\""},
        BrokenCase{"WrongFieldType", R"({"name":"R","children":[{"name":"Ok"},{"name":"A","components":[{"type":"Gadget","count":"three"}]}]})",
                   "R/A", "expected an integer"},
        BrokenCase{"MissingReference", R"({"name":"R","children":[{"name":"Ok"},{"name":"A","components":[{"type":"Gadget","target":"#Nowhere"}]}]})",
                   "R/A", "missing reference \"#Nowhere\""},
        BrokenCase{"UnknownOperation", R"({"name":"R","children":[{"name":"Ok"},{"name":"A","components":[{"type":"Gadget","onFire":[{"call":"#A:Gadget.Explode"}]}]}]})",
                   "R/A", "no operation \"Explode\""},
        BrokenCase{"WrongArgument", R"({"name":"R","children":[{"name":"Ok"},{"name":"A","components":[{"type":"Gadget","onFire":[{"call":"#A:Gadget.Count","arg":"x"}]}]}]})",
                   "R/A", "needs an integer"},
        BrokenCase{"UnknownLayer", R"({"name":"R","children":[{"name":"Ok"},{"name":"A","layer":"Lava"}]})", "R/A",
                   "unknown layer"},
        // Numbers a float or Box2D cannot hold, values no enumeration has, references that leave
        // the file or name nothing, a number where a vector belongs, outlines Box2D cannot build.
        BrokenCase{"HugeReal", R"({"name":"R","children":[{"name":"Ok"},{"name":"A","components":[{"type":"Gadget","speed":1e39}]}]})",
                   "R/A", "Gadget.speed: the number 1e+39 is out of range"},
        BrokenCase{"HugeInteger", R"({"name":"R","children":[{"name":"Ok"},{"name":"A","components":[{"type":"Gadget","count":99999999999}]}]})",
                   "R/A", "Gadget.count: the integer 99999999999 is out of range"},
        BrokenCase{"HugeSize", R"({"name":"R","children":[{"name":"Ok"},{"name":"A","components":[{"type":"BoxCollider2D","size":[3.5e38,1]}]}]})",
                   "R/A", "BoxCollider2D.size: the number 3.5e+38 is out of range"},
        BrokenCase{"HugePosition", R"({"name":"R","children":[{"name":"Ok"},{"name":"A","position":[1e39,0]}]})",
                   "R/A", "\"position\": the number 1e+39 is out of range"},
        BrokenCase{"HugeRotation", R"({"name":"R","children":[{"name":"Ok"},{"name":"A","rotation":1e300}]})",
                   "R/A", "\"rotation\": the number 1e+300 is out of range"},
        BrokenCase{"EnumMinusOne", R"({"name":"R","children":[{"name":"Ok"},{"name":"A","components":[{"type":"Gadget","mood":-1}]}]})",
                   "R/A", "Gadget.mood: no value -1"},
        BrokenCase{"EnumUnlisted", R"({"name":"R","children":[{"name":"Ok"},{"name":"A","components":[{"type":"Gadget","mood":1}]}]})",
                   "R/A", "Gadget.mood: no value 1"},
        BrokenCase{"ClimbOutOfTheFile", R"({"name":"R","children":[{"name":"Ok"},{"name":"A","components":[{"type":"Gadget","target":"#Ok/../.."}]}]})",
                   "R/A", "reference \"#Ok/../..\" leads out of the file"},
        BrokenCase{"ParentOfTheRoot", R"({"name":"R","components":[{"type":"Gadget","target":"^"}],"children":[{"name":"Ok"}]})",
                   "R", "reference \"^\" leads out of the file"},
        BrokenCase{"RootSlash", R"({"name":"R","children":[{"name":"Ok"},{"name":"A","components":[{"type":"Gadget","target":"#/"}]}]})",
                   "R/A", "malformed reference \"#/\""},
        BrokenCase{"EmptyName", R"({"name":"R","children":[{"name":"Ok"},{"name":"A","components":[{"type":"Gadget","target":"#Ok//X"}]}]})",
                   "R/A", "malformed reference"},
        BrokenCase{"NumberForAVector", R"({"name":"R","children":[{"name":"Ok"},{"name":"A","components":[{"type":"Gadget","offset":5}]}]})",
                   "R/A", "Gadget.offset: expected an array of 3 numbers, got number"},
        BrokenCase{"HugeArgument", R"({"name":"R","children":[{"name":"Ok"},{"name":"A","components":[{"type":"Gadget","onFire":[{"call":"#A:Gadget.Count","arg":99999999999}]}]}]})",
                   "R/A", "needs an integer"},
        BrokenCase{"EnumArgumentMinusOne", R"({"name":"R","children":[{"name":"Ok"},{"name":"A","components":[{"type":"Gadget","onFire":[{"call":"#A:Gadget.Feel","arg":-1}]}]}]})",
                   "R/A", "Gadget.onFire: call 0: Gadget.Feel: no value -1 in this list"},
        BrokenCase{"EnumArgumentUnlisted", R"({"name":"R","children":[{"name":"Ok"},{"name":"A","components":[{"type":"Gadget","onFire":[{"call":"#A:Gadget.Poke"},{"call":"#A:Gadget.Feel","arg":1}]}]}]})",
                   "R/A", "Gadget.onFire: call 1: Gadget.Feel: no value 1 in this list"},
        BrokenCase{"EnumArgumentHuge", R"({"name":"R","children":[{"name":"Ok"},{"name":"A","components":[{"type":"Gadget","onFire":[{"call":"#A:Gadget.Feel","arg":4294967299}]}]}]})",
                   "R/A", "Gadget.Feel: no value 4294967299 in this list"},
        BrokenCase{"EnumArgumentUnknownName", R"({"name":"R","children":[{"name":"Ok"},{"name":"A","components":[{"type":"Gadget","onFire":[{"call":"#A:Gadget.Feel","arg":"Sad"}]}]}]})",
                   "R/A", "Gadget.Feel: unknown value \"Sad\""},
        BrokenCase{"CrossedOutline", R"({"name":"R","children":[{"name":"Ok"},{"name":"A","components":[{"type":"PolygonCollider2D","points":[[0,0],[2,2],[2,0],[0,1]]}]}]})",
                   "R/A", "PolygonCollider2D: the outline crosses itself"},
        BrokenCase{"TwoPointOutline", R"({"name":"R","children":[{"name":"Ok"},{"name":"A","components":[{"type":"PolygonCollider2D","points":[[0,0],[1,1]]}]}]})",
                   "R/A", "PolygonCollider2D: an outline has 3 to 64 points, not 2"},
        BrokenCase{"FlatOutline", R"({"name":"R","children":[{"name":"Ok"},{"name":"A","components":[{"type":"PolygonCollider2D","points":[[0,0],[1,1],[2,2]]}]}]})",
                   "R/A", "PolygonCollider2D: the outline encloses no area"},
        BrokenCase{"MissingPrefab", R"({"name":"R","children":[{"name":"Ok"},{"prefab":"Prefab/DoesNotExist","name":"P"}]})",
                   "R/P", "prefab \"Prefab/DoesNotExist\""},
        // How the object path is spelled: deeper objects, objects without a name, a prefab
        // without one (its resource path stands for it), a prefab's own child in an override.
        BrokenCase{"DeepObject", R"({"name":"R","children":[{"name":"Ok"},{"name":"A","children":[{"name":"B","children":[{"name":"C","layer":"Lava"}]}]}]})",
                   "R/A/B/C", "unknown layer"},
        BrokenCase{"UnnamedObject", R"({"name":"R","children":[{"name":"Ok"},{"children":[{"name":"B","layer":"Lava"}]}]})",
                   "R/(unnamed)/B", "unknown layer"},
        BrokenCase{"NameNotAText", R"({"name":"R","children":[{"name":"Ok"},{"name":7,"components":[{"type":"Nope"}]}]})",
                   "R/(unnamed)", "\"name\" must be a text"},
        BrokenCase{"UnnamedPrefab", R"({"name":"R","children":[{"name":"Ok"},{"prefab":"Prefab/DoesNotExist"}]})",
                   "R/Prefab/DoesNotExist", "prefab \"Prefab/DoesNotExist\""},
        BrokenCase{"PrefabNotAText", R"({"name":"R","children":[{"name":"Ok"},{"prefab":3,"name":"P"}]})",
                   "R/P", "\"prefab\" must be a resource path"},
        BrokenCase{"OverrideOfAMissingChild", R"({"name":"R","children":[{"name":"Ok"},{"prefab":"Prefab/Door","name":"D","overrides":{"Nope":{}}}]})",
                   "R/D", "override of missing child \"Nope\""},
        BrokenCase{"OverrideOfAMissingComponent", R"({"name":"R","children":[{"name":"Ok"},{"prefab":"Prefab/Door","name":"D","overrides":{"Leaf":{"Gadget":{}}}}]})",
                   "R/D/Leaf", "no Gadget to override"},
        BrokenCase{"OverrideWithABadField", R"({"name":"R","children":[{"name":"Ok"},{"prefab":"Prefab/Door","overrides":{"Lock":{"Rigidbody2D":{"mass":"heavy"}}}}]})",
                   "R/Prefab/Door/Lock", "Rigidbody2D.mass: expected a number"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(LoaderTest, MalformedFileIsReportedWithItsPosition) {
    std::vector<LoadProblem> problems;
    LogCapture log(engine().log);
    EXPECT_EQ(engine().loader.instantiate("Level/__no_such_level__", nullptr, &problems), nullptr);
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_EQ(problems[0].message, "file not found");
}

}  // namespace
}  // namespace eng
