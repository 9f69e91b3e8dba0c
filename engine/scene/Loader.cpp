#include "engine/scene/Loader.h"

#include "engine/host/EngineContext.h"

#include <condition_variable>
#include <deque>
#include <map>
#include <mutex>
#include <thread>
#include <memory>
#include <nlohmann/json.hpp>
#include <set>
#include <unordered_set>
#include <utility>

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
    // Why a file that is there could not be read: said by the load that takes the file, so that a
    // file read ahead is not said from the reading thread.
    std::string unread;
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

// Files read ahead wait here until a load takes them.
struct Loader::Ahead {
    std::mutex mutex;
    std::condition_variable done;
    std::unordered_map<std::string, std::shared_ptr<CachedFile>, PathHash, std::equal_to<>> ready;
    std::unordered_set<std::string> reading;  // asked for and not ready yet
    std::thread thread;

    ~Ahead() {
        if (thread.joinable()) thread.join();
    }
};

std::shared_ptr<Loader::CachedFile> Loader::parseFile(const Resources& resources, std::string_view resourcePath) {
    auto f = std::make_shared<CachedFile>();
    const auto file = resources.find(resourcePath);
    const auto text = file ? Resources::readFile(*file, f->unread) : std::nullopt;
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
    return f;
}

namespace {

// The prefabs a file names: "prefab" entries, and fields naming one ("Prefab/...").
void prefabsNamedIn(const json& j, std::vector<std::string>& out) {
    if (j.is_object()) {
        for (auto it = j.begin(); it != j.end(); ++it) {
            const json& v = it.value();
            if (v.is_string() && (it.key() == "prefab" || v.get_ref<const std::string&>().rfind("Prefab/", 0) == 0))
                out.push_back(v.get<std::string>());
            else if (v.is_structured())
                prefabsNamedIn(v, out);
        }
    } else if (j.is_array()) {
        for (const json& v : j) prefabsNamedIn(v, out);
    }
}

}  // namespace

void Loader::readAhead(std::string_view resourcePath) {
    if (ahead_ && ahead_->thread.joinable()) ahead_->thread.join();  // one reading at a time
    if (!ahead_) ahead_ = std::make_unique<Ahead>();
    if (files_.find(resourcePath) != files_.end()) return;
    const Resources& resources = ctx_.resources;
    resources.root();  // chosen here, not on the reading thread
    std::unordered_set<std::string> known;
    for (const auto& [path, file] : files_) known.insert(path);
    {
        std::lock_guard lock(ahead_->mutex);
        for (const auto& [path, file] : ahead_->ready) known.insert(path);
        ahead_->reading.insert(std::string(resourcePath));
    }
    known.insert(std::string(resourcePath));
    ahead_->thread = std::thread([&resources, ahead = ahead_.get(), first = std::string(resourcePath), known = std::move(known)]() mutable {
        std::deque<std::string> queue{first};
        std::vector<std::string> named;
        while (!queue.empty()) {
            const std::string path = std::move(queue.front());
            queue.pop_front();
            // A path that a load would refuse is left to that load, which says why.
            std::shared_ptr<CachedFile> f = Resources::isSafePath(path) ? parseFile(resources, path) : nullptr;
            named.clear();
            if (f && f->ok) prefabsNamedIn(f->data, named);
            std::lock_guard lock(ahead->mutex);
            for (std::string& n : named)
                if (known.insert(n).second) {
                    ahead->reading.insert(n);
                    queue.push_back(std::move(n));
                }
            if (f) ahead->ready.emplace(path, std::move(f));
            ahead->reading.erase(path);
            ahead->done.notify_all();
        }
    });
}

const std::shared_ptr<Loader::CachedFile>& Loader::loadFile(std::string_view resourcePath) {
    auto& c = files_;
    if (auto it = c.find(resourcePath); it != c.end()) return it->second;
    std::shared_ptr<CachedFile> f;
    if (ahead_) {
        std::unique_lock lock(ahead_->mutex);
        ahead_->done.wait(lock, [&] { return ahead_->reading.find(std::string(resourcePath)) == ahead_->reading.end(); });
        if (auto it = ahead_->ready.find(resourcePath); it != ahead_->ready.end()) {
            f = std::move(it->second);
            ahead_->ready.erase(it);
        }
    }
    if (!f) f = parseFile(ctx_.resources, resourcePath);
    if (!f->unread.empty()) ctx_.resources.log().problem(std::exchange(f->unread, {}));
    return c.emplace(std::string(resourcePath), std::move(f)).first->second;
}

namespace {

// Where an object stands in the file, for messages: its name after its parent's path. The text is
// made only when a message needs it; the names point into the file's data or the builder's texts.
struct ObjectPath {
    const ObjectPath* parent = nullptr;  // null at the top of the file
    std::string_view name;

    std::string text() const {
        std::string out;
        append(out);
        return out;
    }
    void append(std::string& out) const {
        if (parent) {
            const size_t before = out.size();
            parent->append(out);
            if (out.size() != before) out += '/';
        }
        out += name;
    }
};

// "prefix/name", or the name alone at the top.
std::string pathText(const ObjectPath* path) { return path ? path->text() : std::string(); }

}  // namespace

// A field read once the whole tree exists (a reference, an event list, a setter). The texts it
// points to are kept by the builder until then. Nothing built in a load is freed before the load
// ends (destruction waits for the end of the frame), so the component is held by its address.
struct Loader::Pending {
    Component* component;
    const FieldInfo* field;
    const json* value;
    const TypeInfo* info;  // the component's own type, for messages
    GameObject* root;
    GameObject* self;
    const std::string* file;
    const ObjectPath* objectPath;
};

Loader::Loader(EngineContext& ctx) : ctx_(ctx) {}
Loader::~Loader() = default;  // a reading ahead ends before the files go

namespace {

// The member of a JSON object under `key`, or null.
const json* member(const json& node, std::string_view key) {
    const auto at = node.find(key);
    return at == node.end() ? nullptr : &*at;
}

// The keys an object of a scene file may have.
bool isObjectKey(std::string_view k) {
    static constexpr std::string_view kKnown[] = {"name",       "prefab",   "position",  "rotation", "scale",  "active",
                                                  "layer",      "tag",      "components", "children", "overrides", "comment"};
    for (std::string_view n : kKnown)
        if (k == n) return true;
    return false;
}

using namespace std::string_view_literals;

}  // namespace

class Loader::Builder {
public:
    Builder(Loader& loader, std::vector<LoadProblem>& problems) : loader_(loader), problems_(problems) {
        pending_.swap(loader.pending_);
    }
    ~Builder() {
        pending_.clear();
        if (pending_.capacity() > loader_.pending_.capacity()) pending_.swap(loader_.pending_);
    }
    Builder(const Builder&) = delete;
    Builder& operator=(const Builder&) = delete;

    GameObject* build(const json& node, Transform* parent, const std::string& file, GameObject* fileRoot,
                      const ObjectPath* pathPrefix, int depth);
    void applyFields();
    // The same text for as long as the builder lives.
    const std::string& keep(std::string_view text) {
        if (auto at = texts_.find(text); at != texts_.end()) return *at;
        return *texts_.emplace(text).first;
    }

private:
    void problem(const std::string& file, const ObjectPath* path, std::string message) {
        problems_.push_back(LoadProblem{file, pathText(path), std::move(message)});
    }
    const ObjectPath& pathOf(const ObjectPath* parent, std::string_view name) {
        return paths_.emplace_back(ObjectPath{parent, name});
    }
    void applyObjectKeys(const json& node, GameObject& o, const std::string& file, const ObjectPath& path);
    void addComponents(const json& list, GameObject& o, const std::string& file, GameObject* fileRoot,
                       const ObjectPath& path, bool matchExisting);
    void readFields(Component& c, const json& data, const TypeInfo* info, GameObject* root, GameObject& self,
                    const std::string& file, const ObjectPath& path);
    void fieldProblem(const std::string& file, const ObjectPath* path, std::string message) {
        fieldProblems_.push_back(LoadProblem{file, pathText(path), std::move(message)});
    }

    // A component whose type (or a base) checks its values as a whole once they are all read.
    struct ToCheck {
        const Component* component;
        const TypeInfo* info;
        const std::string* file;
        const ObjectPath* objectPath;
    };

    Loader& loader_;
    std::vector<LoadProblem>& problems_;
    // Problems of the fields read during the build: they are told after the build's own, as
    // those of the fields read later are.
    std::vector<LoadProblem> fieldProblems_;
    std::vector<Pending> pending_;
    std::vector<ToCheck> checks_;
    std::vector<std::string> prefabStack_;
    std::set<std::string, std::less<>> texts_;  // file names
    std::deque<ObjectPath> paths_;              // one per object built (and per override)
    std::vector<Component*> claimed_;           // scratch of addComponents
};

void Loader::Builder::applyObjectKeys(const json& node, GameObject& o, const std::string& file, const ObjectPath& pathNode) {
    const ObjectPath* path = &pathNode;
    // One walk over the keys (in the object's own order, which is how unknown ones are reported);
    // the known ones are then applied in a fixed order.
    const json *nameJ = nullptr, *positionJ = nullptr, *rotationJ = nullptr, *scaleJ = nullptr, *activeJ = nullptr,
               *tagJ = nullptr, *layerJ = nullptr;
    for (auto it = node.begin(); it != node.end(); ++it) {
        const std::string_view k = it.key();
        const json* v = &it.value();
        if (k == "name"sv) nameJ = v;
        else if (k == "position"sv) positionJ = v;
        else if (k == "rotation"sv) rotationJ = v;
        else if (k == "scale"sv) scaleJ = v;
        else if (k == "active"sv) activeJ = v;
        else if (k == "tag"sv) tagJ = v;
        else if (k == "layer"sv) layerJ = v;
        else if (!isObjectKey(k)) problem(file, path, "unknown key \"" + std::string(k) + "\"");
    }
    // [x, y] keeps z from `def`; a single number is allowed where `uniform` says so.
    auto vec3 = [&](const char* key, const json* value, glm::vec3 def, bool uniform, glm::vec3& out) {
        if (!value) return false;
        const json& v = *value;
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
    if (nameJ) {
        if (!nameJ->is_string()) problem(file, path, "\"name\" must be a text");
        else if (o.name() != nameJ->get_ref<const std::string&>()) o.setName(nameJ->get<std::string>());
    }
    glm::vec3 v;
    if (vec3("position", positionJ, glm::vec3(0.0f, 0.0f, o.transform().localPosition().z), false, v))
        o.transform().setLocalPosition(v);
    if (rotationJ) {
        const json& r = *rotationJ;
        float angle = 0;
        std::string err;
        if (r.is_number()) {
            if (readLevelNumber(r, angle, err)) o.transform().setLocalEulerAngles({0, 0, angle});
            else problem(file, path, "\"rotation\": " + err);
        } else if (vec3("rotation", rotationJ, glm::vec3(0.0f), false, v)) o.transform().setLocalEulerAngles(v);
    }
    if (vec3("scale", scaleJ, glm::vec3(1.0f, 1.0f, o.transform().localScale().z), true, v)) o.transform().setLocalScale(v);
    if (activeJ) {
        if (activeJ->is_boolean()) o.SetActive(activeJ->get<bool>());
        else problem(file, path, "\"active\" must be true or false");
    }
    if (tagJ) {
        if (tagJ->is_string()) o.setTag(tagJ->get<std::string>());
        else problem(file, path, "\"tag\" must be a text");
    }
    if (layerJ) {
        const json& l = *layerJ;
        int layer = -1;
        if (l.is_number_integer()) layer = l.get<int>();
        else if (l.is_string()) layer = World::layerFromName(l.get_ref<const std::string&>());
        if (layer < 0 || layer > 31) problem(file, path, "unknown layer " + l.dump());
        else o.setLayer(layer);
    }
}

// The fields in one component's data. Plain values go into the component now, while its
// memory and the data are fresh in the cache (a large level's are long gone by the end of the
// build); the rest wait for the whole tree.
void Loader::Builder::readFields(Component& c, const json& data, const TypeInfo* info, GameObject* root, GameObject& self,
                                 const std::string& file, const ObjectPath& path) {
    if (!info) return;
    for (const TypeInfo* t = info; t; t = t->base)
        if (t->check) {
            checks_.push_back(ToCheck{&c, info, &file, &path});
            break;
        }
    LoadContext ctx{file, root, &self};
    for (auto it = data.begin(); it != data.end(); ++it) {
        const std::string& key = it.key();
        if (key == "type"sv || key == "comment"sv) continue;
        const FieldInfo* f = info->field(key);
        if (!f) {
            fieldProblem(file, &path, info->name + " has no field \"" + key + "\"");
            continue;
        }
        if (!f->early) {
            pending_.push_back(Pending{&c, f, &it.value(), info, root, &self, &file, &path});
            continue;
        }
        std::string err;
        if (!f->set(c, it.value(), ctx, err)) fieldProblem(file, &path, info->name + "." + key + ": " + err);
    }
}

void Loader::Builder::addComponents(const json& list, GameObject& o, const std::string& file, GameObject* fileRoot,
                                    const ObjectPath& pathNode, bool matchExisting) {
    const ObjectPath* path = &pathNode;
    if (!list.is_array()) {
        problem(file, path, "\"components\" must be an array");
        return;
    }
    const Registry& registry = loader_.ctx_.registry;
    claimed_.clear();
    o.reserveComponents(o.components().size() + list.size());
    for (size_t i = 0; i < list.size(); ++i) {
        const json& c = list[i];
        const json* typeJ = c.is_object() ? member(c, "type") : nullptr;
        if (!typeJ || !typeJ->is_string()) {
            problem(file, path, "component " + std::to_string(i) + " needs a \"type\"");
            continue;
        }
        const std::string& type = typeJ->get_ref<const std::string&>();
        const TypeInfo* info = registry.find(type);
        if (!info) {
            problem(file, path, "unknown component type \"" + type + "\"");
            continue;
        }
        Component* comp = nullptr;
        if (matchExisting)
            for (auto& existing : o.components())
                if (const std::string& has = existing->typeName(); (&has == &info->name || has == type) &&
                    std::find(claimed_.begin(), claimed_.end(), existing.get()) == claimed_.end()) {
                    comp = existing.get();
                    break;
                }
        if (!comp) {
            if (!info->create) {
                problem(file, path, "component type \"" + type + "\" cannot be created on its own");
                continue;
            }
            comp = o.AddComponentOf(*info);
        }
        claimed_.push_back(comp);
        // The fields are those of the type the component reports (the one it was registered under).
        const std::string& own = comp->typeName();
        readFields(*comp, c, &own == &info->name || own == info->name ? info : registry.find(own), fileRoot, o, file, pathNode);
    }
}

GameObject* Loader::Builder::build(const json& node, Transform* parent, const std::string& file, GameObject* fileRoot,
                                   const ObjectPath* pathPrefix, int depth) {
    if (!node.is_object()) {
        problem(file, pathPrefix, "an object must be a JSON object");
        return nullptr;
    }
    if (depth > 64) {
        problem(file, pathPrefix, "objects nested too deeply");
        return nullptr;
    }
    // The keys that decide how the object is built, in one walk over its keys.
    const json *nameJ = nullptr, *prefabJ = nullptr, *componentsJ = nullptr, *childrenJ = nullptr, *overridesJ = nullptr;
    for (auto it = node.begin(); it != node.end(); ++it) {
        const std::string_view k = it.key();
        const json* v = &it.value();
        if (k == "name"sv) nameJ = v;
        else if (k == "prefab"sv) prefabJ = v;
        else if (k == "components"sv) componentsJ = v;
        else if (k == "children"sv) childrenJ = v;
        else if (k == "overrides"sv) overridesJ = v;
    }
    const std::string_view name = nameJ && nameJ->is_string() ? std::string_view(nameJ->get_ref<const std::string&>()) : ""sv;
    GameObject* o = nullptr;
    const ObjectPath* path = nullptr;
    if (prefabJ) {
        if (!prefabJ->is_string()) {
            problem(file, &pathOf(pathPrefix, name), "\"prefab\" must be a resource path");
            return nullptr;
        }
        const std::string& prefab = keep(prefabJ->get_ref<const std::string&>());
        path = &pathOf(pathPrefix, name.empty() ? std::string_view(prefab) : name);
        if (std::find(prefabStack_.begin(), prefabStack_.end(), prefab) != prefabStack_.end()) {
            problem(file, path, "prefab \"" + prefab + "\" contains itself");
            return nullptr;
        }
        const auto& f = loader_.loadFile(prefab);
        if (!f->ok) {
            problem(file, path, "prefab \"" + prefab + "\": " + f->error);
            return nullptr;
        }
        prefabStack_.push_back(prefab);
        o = build(f->data, parent, prefab, nullptr, nullptr, depth + 1);
        prefabStack_.pop_back();
        if (!o) return nullptr;
        applyObjectKeys(node, *o, file, *path);
        if (componentsJ) addComponents(*componentsJ, *o, file, fileRoot ? fileRoot : o, *path, true);
        if (overridesJ) {
            const json& ov = *overridesJ;
            if (!ov.is_object()) problem(file, path, "\"overrides\" must map child paths to components");
            else
                for (auto it = ov.begin(); it != ov.end(); ++it) {
                    const std::string& childPathStr = it.key();
                    const json& comps = it.value();
                    Transform* t = o->transform().find(childPathStr);
                    if (!t) {
                        problem(file, path, "override of missing child \"" + childPathStr + "\"");
                        continue;
                    }
                    if (!comps.is_object()) {
                        problem(file, path, "override of \"" + childPathStr + "\" must map types to fields");
                        continue;
                    }
                    const ObjectPath& targetPath = pathOf(path, childPathStr);
                    for (auto ct = comps.begin(); ct != comps.end(); ++ct) {
                        const std::string& type = ct.key();
                        Component* target = nullptr;
                        for (auto& c : t->gameObject().components())
                            if (c->typeName() == type) { target = c.get(); break; }
                        if (!target) {
                            problem(file, &targetPath, "no " + type + " to override");
                            continue;
                        }
                        readFields(*target, ct.value(), loader_.ctx_.registry.find(target->typeName()), fileRoot ? fileRoot : o,
                                   t->gameObject(), file, targetPath);
                    }
                }
        }
    } else {
        path = &pathOf(pathPrefix, name.empty() ? "(unnamed)"sv : name);
        o = loader_.ctx_.world.createObject(std::string(name), parent);
        applyObjectKeys(node, *o, file, *path);
        if (!fileRoot) fileRoot = o;
        if (componentsJ) addComponents(*componentsJ, *o, file, fileRoot, *path, false);
    }
    if (!fileRoot) fileRoot = o;
    if (childrenJ) {
        const json& kids = *childrenJ;
        if (!kids.is_array()) problem(file, path, "\"children\" must be an array");
        else
            for (const json& k : kids) build(k, &o->transform(), file, fileRoot, path, depth + 1);
    }
    return o;
}

void Loader::Builder::applyFields() {
    for (LoadProblem& p : fieldProblems_) problems_.push_back(std::move(p));
    fieldProblems_.clear();
    // In a large level the components and their data are long out of the cache by now: ask for
    // those a few entries ahead while this one is read.
    constexpr size_t kAhead = 4;
    for (size_t i = 0; i < pending_.size(); ++i) {
        if (i + kAhead < pending_.size()) {
            __builtin_prefetch(pending_[i + kAhead].component);
            __builtin_prefetch(pending_[i + kAhead].value);
        }
        const Pending& p = pending_[i];
        LoadContext ctx{*p.file, p.root, p.self};
        std::string err;
        if (!p.field->set(*p.component, *p.value, ctx, err))
            problem(*p.file, p.objectPath, p.info->name + "." + p.field->name + ": " + err);
    }
    pending_.clear();
    // Then each component's values as a whole (a collider's outline), once per component, its
    // own type's check and its bases'.
    std::unordered_set<const Component*> checked;
    std::vector<std::string> found;
    for (const ToCheck& k : checks_) {
        if (!checked.insert(k.component).second) continue;
        for (const TypeInfo* t = k.info; t; t = t->base) {
            if (!t->check) continue;
            found.clear();
            t->check(*k.component, found);
            for (std::string& message : found) problem(*k.file, k.objectPath, t->name + ": " + message);
        }
    }
    checks_.clear();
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
    GameObject* root = b.build(data, &holder->transform(), b.keep(fileName), nullptr, nullptr, 0);
    b.applyFields();
    if (options.logProblems)
        for (size_t i = before; i < problems.size(); ++i) ctx_.log.problem(problems[i].text());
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
        if (options.logProblems) ctx_.log.problem(p.text());
        if (problems) problems->push_back(p);
        return nullptr;
    }
    return instantiateJson(f->data, resourcePath, parent, problems, options);
}

void Loader::clearCache() {
    if (ahead_) ahead_.reset();  // waits for the reading to end
    files_.clear();
}

}  // namespace eng
