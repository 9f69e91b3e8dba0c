#include "engine/scene/Loader.h"

#include "engine/host/EngineContext.h"

#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <unordered_set>

#include "engine/io/Log.h"
#include "engine/io/Resources.h"
#include "engine/reflect/LoadContext.h"
#include "engine/reflect/Reflect.h"
#include "engine/reflect/Registry.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

namespace eng {

using nlohmann::json;

struct Loader::CachedFile {
    bool ok = false;
    std::string error;
    json data;
};

namespace {

std::string lineColumn(std::string_view text, size_t byte) {
    size_t line = 1, col = 1;
    for (size_t i = 0; i < byte && i < text.size(); ++i) {
        if (text[i] == '\n') { ++line; col = 1; }
        else ++col;
    }
    return std::to_string(line) + ":" + std::to_string(col);
}

}  // namespace

Loader::Loader(EngineContext& ctx) : ctx_(ctx) {}
Loader::~Loader() = default;

std::shared_ptr<Loader::CachedFile> Loader::loadFile(std::string_view resourcePath) {
    auto& c = files_;
    if (auto it = c.find(resourcePath); it != c.end()) return it->second;
    auto f = std::make_shared<CachedFile>();
    auto text = Resources::readText(resourcePath);
    if (!text) {
        f->error = "file not found";
    } else {
        try {
            f->data = json::parse(*text, nullptr, true, true);
            f->ok = true;
        } catch (const json::parse_error& e) {
            f->error = "malformed JSON at " + lineColumn(*text, e.byte > 0 ? e.byte - 1 : 0) + ": " + e.what();
        }
    }
    c.emplace(std::string(resourcePath), f);
    return f;
}

namespace {

struct PendingFields {
    Handle<Component> component;
    const json* data;
    LoadContext ctx;
    std::string objectPath;
};

}  // namespace

class Loader::Builder {
public:
    Builder(Loader& loader, std::vector<LoadProblem>& problems) : loader_(loader), problems_(problems) {}

    GameObject* build(const json& node, Transform* parent, const std::string& file, GameObject* fileRoot,
                      const std::string& pathPrefix, int depth);
    void applyFields();

private:
    void problem(const std::string& file, const std::string& path, std::string message) {
        problems_.push_back(LoadProblem{file, path, std::move(message)});
    }
    void applyObjectKeys(const json& node, GameObject& o, const std::string& file, const std::string& path,
                         bool isPrefabInstance);
    void addComponents(const json& list, GameObject& o, const std::string& file, GameObject* fileRoot,
                       const std::string& path, bool matchExisting);

    Loader& loader_;
    std::vector<LoadProblem>& problems_;
    std::vector<PendingFields> pending_;
    std::vector<std::string> prefabStack_;
};

namespace {
std::string childPath(const std::string& prefix, const std::string& name) {
    return prefix.empty() ? name : prefix + "/" + name;
}

}  // namespace

void Loader::Builder::applyObjectKeys(const json& node, GameObject& o, const std::string& file, const std::string& path,
                              bool isPrefabInstance) {
    static const char* known[] = {"name", "prefab", "position", "rotation", "scale", "active", "layer", "tag",
                                  "components", "children", "overrides", "comment"};
    for (auto& [k, v] : node.items()) {
        bool ok = false;
        for (const char* n : known) ok = ok || k == n;
        if (!ok) problem(file, path, "unknown key \"" + k + "\"");
    }
    (void)isPrefabInstance;
    // [x, y] keeps z from `def`; a single number is allowed where `uniform` says so.
    auto vec3 = [&](const char* key, glm::vec3 def, bool uniform, glm::vec3& out) {
        if (!node.contains(key)) return false;
        const json& v = node[key];
        std::string err;
        float x = 0, y = 0, z = def.z;
        if (uniform && v.is_number()) {
            if (!readLevelNumber(v, x, err)) {
                problem(file, path, std::string("\"") + key + "\": " + err);
                return false;
            }
            out = glm::vec3(x);
            return true;
        }
        if (v.is_array() && v.size() >= 2 && v.size() <= 3 && v[0].is_number() && v[1].is_number() &&
            (v.size() == 2 || v[2].is_number())) {
            if (!readLevelNumber(v[0], x, err) || !readLevelNumber(v[1], y, err) ||
                (v.size() == 3 && !readLevelNumber(v[2], z, err))) {
                problem(file, path, std::string("\"") + key + "\": " + err);
                return false;
            }
            out = glm::vec3(x, y, z);
            return true;
        }
        problem(file, path, std::string("\"") + key + "\" must be [x, y] or [x, y, z]");
        return false;
    };
    if (node.contains("name")) {
        if (node["name"].is_string()) o.setName(node["name"].get<std::string>());
        else problem(file, path, "\"name\" must be a text");
    }
    glm::vec3 v;
    if (vec3("position", glm::vec3(0.0f, 0.0f, o.transform().localPosition().z), false, v)) o.transform().setLocalPosition(v);
    if (node.contains("rotation")) {
        const json& r = node["rotation"];
        float angle = 0;
        std::string err;
        if (r.is_number()) {
            if (readLevelNumber(r, angle, err)) o.transform().setLocalEulerAngles({0, 0, angle});
            else problem(file, path, "\"rotation\": " + err);
        } else if (vec3("rotation", glm::vec3(0.0f), false, v)) o.transform().setLocalEulerAngles(v);
    }
    if (vec3("scale", glm::vec3(1.0f, 1.0f, o.transform().localScale().z), true, v)) o.transform().setLocalScale(v);
    if (node.contains("active")) {
        if (node["active"].is_boolean()) o.SetActive(node["active"].get<bool>());
        else problem(file, path, "\"active\" must be true or false");
    }
    if (node.contains("tag")) {
        if (node["tag"].is_string()) o.setTag(node["tag"].get<std::string>());
        else problem(file, path, "\"tag\" must be a text");
    }
    if (node.contains("layer")) {
        const json& l = node["layer"];
        int layer = -1;
        if (l.is_number_integer()) layer = l.get<int>();
        else if (l.is_string()) layer = World::layerFromName(l.get<std::string>());
        if (layer < 0 || layer > 31) problem(file, path, "unknown layer " + l.dump());
        else o.setLayer(layer);
    }
}

void Loader::Builder::addComponents(const json& list, GameObject& o, const std::string& file, GameObject* fileRoot,
                            const std::string& path, bool matchExisting) {
    if (!list.is_array()) {
        problem(file, path, "\"components\" must be an array");
        return;
    }
    std::vector<Component*> claimed;
    for (size_t i = 0; i < list.size(); ++i) {
        const json& c = list[i];
        if (!c.is_object() || !c.contains("type") || !c["type"].is_string()) {
            problem(file, path, "component " + std::to_string(i) + " needs a \"type\"");
            continue;
        }
        const std::string type = c["type"].get<std::string>();
        const TypeInfo* info = loader_.ctx_.registry.find(type);
        if (!info) {
            problem(file, path, "unknown component type \"" + type + "\"");
            continue;
        }
        Component* comp = nullptr;
        if (matchExisting)
            for (auto& existing : o.components())
                if (existing->typeName() == type &&
                    std::find(claimed.begin(), claimed.end(), existing.get()) == claimed.end()) {
                    comp = existing.get();
                    break;
                }
        if (!comp) {
            if (!info->create) {
                problem(file, path, "component type \"" + type + "\" cannot be created on its own");
                continue;
            }
            comp = o.AddComponentByName(type);
        }
        claimed.push_back(comp);
        pending_.push_back(PendingFields{Handle<Component>(comp), &c, LoadContext{file, fileRoot, &o}, path});
    }
}

GameObject* Loader::Builder::build(const json& node, Transform* parent, const std::string& file, GameObject* fileRoot,
                           const std::string& pathPrefix, int depth) {
    if (!node.is_object()) {
        problem(file, pathPrefix, "an object must be a JSON object");
        return nullptr;
    }
    if (depth > 64) {
        problem(file, pathPrefix, "objects nested too deeply");
        return nullptr;
    }
    std::string name = node.contains("name") && node["name"].is_string() ? node["name"].get<std::string>() : "";
    GameObject* o = nullptr;
    std::string path;
    if (node.contains("prefab")) {
        if (!node["prefab"].is_string()) {
            problem(file, childPath(pathPrefix, name), "\"prefab\" must be a resource path");
            return nullptr;
        }
        const std::string prefab = node["prefab"].get<std::string>();
        path = childPath(pathPrefix, name.empty() ? prefab : name);
        if (std::find(prefabStack_.begin(), prefabStack_.end(), prefab) != prefabStack_.end()) {
            problem(file, path, "prefab \"" + prefab + "\" contains itself");
            return nullptr;
        }
        auto f = loader_.loadFile(prefab);
        if (!f->ok) {
            problem(file, path, "prefab \"" + prefab + "\": " + f->error);
            return nullptr;
        }
        prefabStack_.push_back(prefab);
        o = build(f->data, parent, prefab, nullptr, "", depth + 1);
        prefabStack_.pop_back();
        if (!o) return nullptr;
        applyObjectKeys(node, *o, file, path, true);
        if (node.contains("components")) addComponents(node["components"], *o, file, fileRoot ? fileRoot : o, path, true);
        if (node.contains("overrides")) {
            const json& ov = node["overrides"];
            if (!ov.is_object()) problem(file, path, "\"overrides\" must map child paths to components");
            else
                for (auto& [childPathStr, comps] : ov.items()) {
                    Transform* t = o->transform().find(childPathStr);
                    if (!t) {
                        problem(file, path, "override of missing child \"" + childPathStr + "\"");
                        continue;
                    }
                    if (!comps.is_object()) {
                        problem(file, path, "override of \"" + childPathStr + "\" must map types to fields");
                        continue;
                    }
                    for (auto& [type, fields] : comps.items()) {
                        Component* target = nullptr;
                        for (auto& c : t->gameObject().components())
                            if (c->typeName() == type) { target = c.get(); break; }
                        if (!target) {
                            problem(file, childPath(path, childPathStr), "no " + type + " to override");
                            continue;
                        }
                        pending_.push_back(PendingFields{Handle<Component>(target), &fields,
                                                         LoadContext{file, fileRoot ? fileRoot : o, &t->gameObject()},
                                                         childPath(path, childPathStr)});
                    }
                }
        }
    } else {
        path = childPath(pathPrefix, name.empty() ? "(unnamed)" : name);
        o = loader_.ctx_.world.createObject(name, parent);
        applyObjectKeys(node, *o, file, path, false);
        if (!fileRoot) fileRoot = o;
        if (node.contains("components")) addComponents(node["components"], *o, file, fileRoot, path, false);
    }
    if (!fileRoot) fileRoot = o;
    if (node.contains("children")) {
        const json& kids = node["children"];
        if (!kids.is_array()) problem(file, path, "\"children\" must be an array");
        else
            for (const json& k : kids) build(k, &o->transform(), file, fileRoot, path, depth + 1);
    }
    return o;
}

void Loader::Builder::applyFields() {
    for (auto& p : pending_) {
        Component* c = p.component.get();
        if (!c) continue;
        const TypeInfo* info = loader_.ctx_.registry.find(c->typeName());
        if (!info) continue;
        for (auto& [key, value] : p.data->items()) {
            if (key == "type" || key == "comment") continue;
            const FieldInfo* f = info->field(key);
            if (!f) {
                problem(p.ctx.file, p.objectPath, info->name + " has no field \"" + key + "\"");
                continue;
            }
            std::string err;
            if (!f->set(*c, value, p.ctx, err)) problem(p.ctx.file, p.objectPath, info->name + "." + key + ": " + err);
        }
    }
    // Then each component's values as a whole (a collider's outline), once per component, its
    // own type's check and its bases'.
    std::unordered_set<const Component*> checked;
    checked.reserve(pending_.size());
    for (auto& p : pending_) {
        const Component* c = p.component.get();
        if (!c || !checked.insert(c).second) continue;
        for (const TypeInfo* t = loader_.ctx_.registry.find(c->typeName()); t; t = t->base) {
            if (!t->check) continue;
            std::vector<std::string> found;
            t->check(*c, found);
            for (std::string& message : found) problem(p.ctx.file, p.objectPath, t->name + ": " + message);
        }
    }
    pending_.clear();
}

GameObject* Loader::instantiateJson(const json& data, std::string_view fileName, Transform* parent,
                                    std::vector<LoadProblem>* problemsOut, LoadOptions options) {
    std::vector<LoadProblem> local;
    std::vector<LoadProblem>& problems = problemsOut ? *problemsOut : local;
    const size_t before = problems.size();
    Builder b(*this, problems);
    // Build under a switched-off holder so that nothing wakes before the tree is complete.
    GameObject* holder = ctx_.world.createObject("(loading)");
    holder->SetActive(false);
    GameObject* root = b.build(data, &holder->transform(), std::string(fileName), nullptr, "", 0);
    b.applyFields();
    if (options.logProblems)
        for (size_t i = before; i < problems.size(); ++i) log::problem(problems[i].text());
    if (root) {
        if (!options.activate) root->SetActive(false);
        root->transform().setParent(parent, false);
    }
    GameObject::Destroy(holder);
    return root;
}

GameObject* Loader::instantiate(std::string_view resourcePath, Transform* parent, std::vector<LoadProblem>* problems,
                                LoadOptions options) {
    auto f = loadFile(resourcePath);
    if (!f->ok) {
        LoadProblem p{std::string(resourcePath), "", f->error};
        if (options.logProblems) log::problem(p.text());
        if (problems) problems->push_back(p);
        return nullptr;
    }
    return instantiateJson(f->data, resourcePath, parent, problems, options);
}

void Loader::clearCache() { files_.clear(); }

}  // namespace eng
