#include "engine/reflect/LoadContext.h"
#include "engine/host/EngineContext.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <cstdint>

#include "engine/reflect/Registry.h"
#include "engine/reflect/VoidEvent.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

namespace eng {

// A null start gives null, so callers can pass a missing parent or self unchecked.
static GameObject* walk(GameObject* from, std::string_view path) {
    if (!from) return nullptr;
    Transform* t = from->transform().find(path);
    return t ? &t->gameObject() : nullptr;
}

// Whether `object` is `root` or below it.
static bool within(const GameObject* object, const GameObject* root) {
    for (const GameObject* o = object; o; o = o->parent())
        if (o == root) return true;
    return false;
}

static GameObject* resolvePath(const LoadContext& ctx, std::string_view ref, std::string& error) {
    GameObject* found = nullptr;
    if (ref.empty()) {
        error = "empty reference";
        return nullptr;
    }
    auto quoted = [ref] { return "\"" + std::string(ref) + "\""; };
    if (ref[0] == '@') {
        // The world of the objects being read.
        const GameObject* near = ctx.self ? ctx.self : ctx.root;
        found = near ? near->world().findObject(ref.substr(1)) : nullptr;
        if (!found) error = "missing reference " + quoted();
        return found;
    }
    // "#A/B", "^/A", "./A", "A/B": names between single slashes, ".." to climb, but never out
    // of the file being loaded.
    std::string_view rest = ref[0] == '#' || ref[0] == '^' ? ref.substr(1) : ref;
    if (rest.starts_with('/') && ref[0] != '.' && rest.size() > 1) rest.remove_prefix(1);
    if (rest.starts_with('/') || rest.ends_with('/') || rest.find("//") != std::string_view::npos) {
        error = "malformed reference " + quoted() + " (an empty name between slashes)";
        return nullptr;
    }
    if (ref[0] == '#') {
        found = walk(ctx.root, rest);
    } else if (ref[0] == '^') {
        found = walk(ctx.self ? ctx.self->parent() : nullptr, rest);
    } else {
        found = walk(ctx.self, ref);
    }
    if (found && ctx.root && !within(found, ctx.root)) {
        error = "reference " + quoted() + " leads out of the file";
        return nullptr;
    }
    if (!found) error = "missing reference " + quoted();
    return found;
}

GameObject* LoadContext::resolveObject(const nlohmann::json& ref, std::string& error) const {
    if (!ref.is_string()) {
        error = std::string("expected a reference text, got ") + ref.type_name();
        return nullptr;
    }
    return resolvePath(*this, ref.get_ref<const std::string&>(), error);
}

// The text is a path and, after its last colon, an optional type name: "#A/B:Camera". Without a
// type the first component that `fits` accepts is taken; with one, typeName() must match it as
// well.
Component* LoadContext::resolveComponent(const nlohmann::json& ref, const std::function<bool(const Component&)>& fits,
                                         std::string& error) const {
    if (!ref.is_string()) {
        error = std::string("expected a reference text, got ") + ref.type_name();
        return nullptr;
    }
    const std::string s = ref.get<std::string>();
    const size_t colon = s.rfind(':');
    std::string path = colon == std::string::npos ? s : s.substr(0, colon);
    std::string type = colon == std::string::npos ? std::string() : s.substr(colon + 1);
    GameObject* o = resolvePath(*this, path, error);
    if (!o) return nullptr;
    for (auto& c : o->components()) {
        if (c->isDestroying()) continue;
        if (!type.empty() && c->typeName() != type) continue;
        if (fits(*c)) return c.get();
    }
    error = "object \"" + path + "\" has no " + (type.empty() ? std::string("fitting component") : type);
    return nullptr;
}

bool LoadContext::readLayerMask(const nlohmann::json& j, uint32_t& mask, std::string& error) const {
    if (j.is_number_integer()) {
        // A number is the bit set itself: 5 means layers 0 and 2, and -1 sets all 32 bits.
        mask = uint32_t(j.get<long long>());
        return true;
    }
    auto one = [&](const nlohmann::json& n) {
        if (!n.is_string()) {
            error = "layer names are texts";
            return false;
        }
        const int l = World::layerFromName(n.get<std::string>());
        if (l < 0) {
            error = "unknown layer \"" + n.get<std::string>() + "\"";
            return false;
        }
        mask |= 1u << l;
        return true;
    };
    // Names are added with OR, so order and repeats do not matter; after a failure the mask may
    // hold the names read before it.
    mask = 0;
    if (j.is_string()) return one(j);
    if (!j.is_array()) {
        error = "expected a list of layer names";
        return false;
    }
    for (auto& n : j)
        if (!one(n)) return false;
    return true;
}

bool LoadContext::readEvent(const nlohmann::json& j, VoidEvent& event, std::string& error) const {
    if (j.is_null()) return true;
    if (!j.is_array()) {
        error = "an event list is an array of calls";
        return false;
    }
    for (size_t i = 0; i < j.size(); ++i) {
        const auto& e = j[i];
        const std::string at = "call " + std::to_string(i) + ": ";
        if (!e.is_object() || !e.contains("call") || !e["call"].is_string()) {
            error = at + "expected { \"call\": \"#Path:Type.Operation\" }";
            return false;
        }
        for (auto& [k, v] : e.items())
            if (k != "call" && k != "arg") {
                error = at + "unknown key \"" + k + "\"";
                return false;
            }
        const std::string callText = e["call"].get<std::string>();
        const size_t colon = callText.rfind(':');
        const size_t dot = callText.rfind('.');
        if (colon == std::string::npos || dot == std::string::npos || dot < colon) {
            error = at + "\"" + callText + "\" is not of the form #Path:Type.Operation";
            return false;
        }
        const std::string path = callText.substr(0, colon), type = callText.substr(colon + 1, dot - colon - 1),
                          opName = callText.substr(dot + 1);
        std::string err;
        GameObject* target = resolvePath(*this, path, err);
        if (!target) {
            error = at + err;
            return false;
        }
        StoredCall call;
        call.log = &target->world().engine().log;
        call.description = (target->name()) + ":" + type + "." + opName;
        const TypeInfo* info = type == "GameObject" ? &Registry::process().gameObjectType() : Registry::process().find(type);
        if (!info) {
            error = at + "unknown type \"" + type + "\"";
            return false;
        }
        call.operation = info->operation(opName);
        // Overloads share a name ("SetParent" and "SetParent(target)"): the argument picks one.
        if (call.operation && (call.operation->argument != ArgKind::None) != e.contains("arg"))
            for (const TypeInfo* t = info; t; t = t->base)
                for (auto& op : t->operations)
                    if (op.name == opName && (op.argument != ArgKind::None) == e.contains("arg")) {
                        call.operation = &op;
                        goto overloadChosen;
                    }
    overloadChosen:
        if (!call.operation) {
            error = at + type + " has no operation \"" + opName + "\"";
            return false;
        }
        if (type == "GameObject") {
            call.object = Handle<GameObject>(target);
        } else {
            Component* c = nullptr;
            for (auto& comp : target->components())
                if (!comp->isDestroying() && info->isInstance && info->isInstance(*comp)) { c = comp.get(); break; }
            if (!c) {
                error = at + "object \"" + path + "\" has no " + type;
                return false;
            }
            call.component = Handle<Component>(c);
        }
        const ArgKind kind = call.operation->argument;
        const bool hasArg = e.contains("arg");
        if (kind == ArgKind::None) {
            if (hasArg) {
                error = at + type + "." + opName + " takes no argument";
                return false;
            }
        } else {
            if (!hasArg) {
                error = at + type + "." + opName + " needs " + argKindName(kind);
                return false;
            }
            const auto& a = e["arg"];
            bool ok = true;
            switch (kind) {
                case ArgKind::Bool: ok = a.is_boolean(); if (ok) call.argument = a.get<bool>(); break;
                case ArgKind::Int:
                    if (call.operation->readEnum) {
                        int value = 0;
                        if (!call.operation->readEnum(a, value, err)) {
                            error = at + type + "." + opName + ": " + err;
                            return false;
                        }
                        call.argument = value;
                        break;
                    }
                    ok = a.is_number_integer() && (a.is_number_unsigned() ? a.get<uint64_t>() <= uint64_t(INT32_MAX)
                                                                          : a.get<int64_t>() >= INT32_MIN &&
                                                                                a.get<int64_t>() <= INT32_MAX);
                    if (ok) call.argument = a.get<int>();
                    break;
                case ArgKind::Float:
                    ok = a.is_number() && std::abs(a.get<double>()) <= 1e6;
                    if (ok) call.argument = a.get<float>();
                    break;
                case ArgKind::String: ok = a.is_string(); if (ok) call.argument = a.get<std::string>(); break;
                case ArgKind::Object: {
                    GameObject* o = a.is_null() ? nullptr : resolveObject(a, err);
                    if (!a.is_null() && !o) { error = at + err; return false; }
                    call.argument = Handle<GameObject>(o);
                    break;
                }
                case ArgKind::Component: {
                    const TypeInfo* want = call.operation->argumentType;
                    Component* c = a.is_null() ? nullptr
                                               : resolveComponent(a, [want](const Component& x) {
                                                     return !want || (want->isInstance && want->isInstance(x));
                                                 }, err);
                    if (!a.is_null() && !c) { error = at + err; return false; }
                    call.argument = Handle<Component>(c);
                    break;
                }
                case ArgKind::None: break;
            }
            if (!ok) {
                error = at + type + "." + opName + " needs " + argKindName(kind) + ", got " + a.type_name();
                return false;
            }
        }
        event.addStoredCall(std::move(call));
    }
    return true;
}

}  // namespace eng
