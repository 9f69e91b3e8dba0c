#include "tools/levelcheck/UnusedReport.h"
#include "engine/host/EngineContext.h"

#include <nlohmann/json.hpp>

#include <cstdio>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/io/Resources.h"
#include "engine/reflect/Registry.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Loader.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"

namespace levelcheck {

namespace {

// Props: level components with behaviour of their own that are neither triggers nor events.
const std::set<std::string> kProps = {"Door", "DragObjectAdvance", "LevelMask", "ImageAnimation", "SpriteAnimation",
                                      "GizmosDebug", "GizmosSphere", "GizmosIcon"};

// Game types named like level components that are not level data.
const std::set<std::string> kNotLevelData = {
    "EventManager",  // the event bus: a scene singleton, never placed in a level
};

// Level components no trick can use soundly, kept out of the report on purpose. Both are plain
// markers with no fields and no behaviour (level data "may carry it without effect"): a level
// that holds one only to be counted would prove nothing.
const std::map<std::string, std::string> kExcluded = {
    {"TriggerOnTip", "a marker without behaviour"},
    {"EventSetPosition", "a marker without behaviour"},
};

// Components the Level root adds to itself for a switch: a level that sets the switch uses them.
const std::map<std::string, std::string> kAddedBySwitch = {{"ReverseGravity", "EventReverseGravity"}};

// Fields of the Level root that are references or bookkeeping, not switches.
const std::set<std::string> kNotSwitches = {"unitPos", "door", "descTextMesh", "thoughtlessWins"};

// The switches' defaults, as level data writes them. A switch the table does not know is
// reported as unused until the table learns its default.
const std::map<std::string, nlohmann::json> kSwitchDefaults = {
    {"UnitCanDrag", false}, {"EnableUICtrlBtn", true}, {"MoveSpeedMultiply", 1}, {"GravityScaleMultiply", 1},
    {"JumpPowerMultiply", 1}, {"defaultUnitSize", 1}, {"CanCtrlOnPause", false}, {"MoveReverse", false},
    {"MoveBug", false}, {"DoorOpenOnStart", false}, {"CameraRotZ", 0}, {"CameraSizeMultiply", 1},
    {"CameraFollowPlayer", false}, {"CamearFollowResetValue", nlohmann::json::array({0, 0, -10})},
    {"ReverseGravity", false}, {"allowDoubleJump", false}, {"allowMultiJump", false}, {"tapUnitJump", false},
    {"showDarkMask", false}, {"CrlBtnPosWrong", false}, {"alphaCharacter", false}, {"showDownBtn", false},
};

bool sameValue(const nlohmann::json& a, const nlohmann::json& b) {
    if (a.is_number() && b.is_number()) return a.get<double>() == b.get<double>();
    if (a.is_array() && b.is_array() && b.size() == 3 && (a.size() == 2 || a.size() == 3)) {
        for (size_t i = 0; i < a.size(); ++i)
            if (!sameValue(a[i], b[i])) return false;
        return true;  // [x, y] keeps the default z
    }
    return a == b;
}

void collectTypes(const eng::GameObject& o, std::set<std::string>& used) {
    for (const auto& c : o.components()) used.insert(c->typeName());
    for (const eng::Transform* child : o.transform().children()) collectTypes(child->gameObject(), used);
}

// The switches a level file sets away from their defaults.
void collectSwitches(const eng::Resources& resources, const std::string& resource, std::set<std::string>& used) {
    const auto text = resources.readText(resource);
    if (!text) return;
    const nlohmann::json root = nlohmann::json::parse(*text, nullptr, false, true);
    if (!root.is_object() || !root.contains("components") || !root["components"].is_array()) return;
    for (const nlohmann::json& c : root["components"]) {
        if (!c.is_object() || c.value("type", std::string()) != "Level") continue;
        for (auto& [key, value] : c.items()) {
            const auto d = kSwitchDefaults.find(key);
            if (d != kSwitchDefaults.end() && !sameValue(value, d->second)) used.insert(key);
        }
    }
}

const char* kindOf(const eng::TypeInfo& t, const eng::Registry& registry) {
    const eng::TypeInfo* trigger = registry.find("TriggerBase");
    const eng::TypeInfo* condition = registry.find("BaseCondition");
    if (trigger && t.derivesFrom(*trigger)) return "trigger";
    if (condition && t.derivesFrom(*condition)) return "condition";
    if (t.name.rfind("Trigger", 0) == 0) return "trigger";
    if (t.name.rfind("Event", 0) == 0) return "event";
    if (kProps.contains(t.name)) return "prop";
    return nullptr;
}

}  // namespace

int runUnused(eng::EngineContext& engine) {
    const eng::Registry& registry = eng::Registry::process();
    eng::Registry engineOnly;
    eng::registerEngineTypes(engineOnly);

    std::set<std::string> usedTypes, usedSwitches;
    for (const std::string& resource : engine.resources.list("Level", ".json")) {
        eng::LoadOptions options;
        options.activate = false;  // build only: no hooks run
        options.logProblems = false;
        std::vector<eng::LoadProblem> problems;
        if (eng::GameObject* o = engine.loader.instantiate(resource, nullptr, &problems, options)) {
            collectTypes(*o, usedTypes);
            eng::GameObject::Destroy(o);
        }
        engine.world.flushDestroyed();
        collectSwitches(engine.resources, resource, usedSwitches);
    }

    for (const auto& [sw, type] : kAddedBySwitch)
        if (usedSwitches.contains(sw)) usedTypes.insert(type);

    std::vector<std::string> unused;
    for (const eng::TypeInfo* t : registry.all()) {
        if (!t->create || engineOnly.find(t->name) || kNotLevelData.contains(t->name)) continue;
        const char* kind = kindOf(*t, registry);
        if (!kind || kExcluded.contains(t->name) || usedTypes.contains(t->name)) continue;
        unused.push_back(std::string(kind) + " " + t->name);
    }
    if (const eng::TypeInfo* level = registry.find("Level"))
        for (const eng::FieldInfo& f : level->fields)
            if (!kNotSwitches.contains(f.name) && !usedSwitches.contains(f.name))
                unused.push_back("switch Level." + f.name);

    for (const std::string& line : unused) std::printf("%s\n", line.c_str());
    std::printf("%zu unused\n", unused.size());
    return unused.empty() ? 0 : 1;
}

}  // namespace levelcheck
