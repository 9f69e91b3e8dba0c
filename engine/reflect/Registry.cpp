#include "engine/reflect/Registry.h"

#include <cxxabi.h>

#include "engine/reflect/Reflect.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

namespace eng {

const char* argKindName(ArgKind k) {
    switch (k) {
        case ArgKind::None: return "nothing";
        case ArgKind::Bool: return "a flag";
        case ArgKind::Int: return "an integer";
        case ArgKind::Float: return "a number";
        case ArgKind::String: return "a text";
        case ArgKind::Object: return "an object";
        case ArgKind::Component: return "a component";
    }
    return "?";
}

const char* jsonTypeName(const nlohmann::json& j) { return j.type_name(); }

// Searches the type's own fields before its base's, so a field declared again under the same name
// hides the inherited one.
const FieldInfo* TypeInfo::field(std::string_view n) const {
    for (const TypeInfo* t = this; t; t = t->base)
        for (auto& f : t->fields)
            if (f.name == n) return &f;
    return nullptr;
}

const OperationInfo* TypeInfo::operation(std::string_view n) const {
    for (const TypeInfo* t = this; t; t = t->base)
        for (auto& o : t->operations)
            if (o.name == n) return &o;
    return nullptr;
}

// A type counts as derived from itself. Entries are compared by address, so both must come from
// the same registry.
bool TypeInfo::derivesFrom(const TypeInfo& other) const {
    for (const TypeInfo* t = this; t; t = t->base)
        if (t == &other) return true;
    return false;
}

namespace {

// "game::EventSetActive" -> "EventSetActive", for messages and unregistered types.
std::string shortTypeName(std::type_index type) {
    int status = 0;
    char* d = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    std::string n = status == 0 && d ? d : type.name();
    // The demangled text is allocated with malloc and belongs to the caller; free accepts the null
    // left by a failed call.
    std::free(d);
    const size_t colon = n.rfind("::");
    // For "game::EventSetActive" the last "::" is at 4, so the name starts at 6.
    if (colon != std::string::npos) n = n.substr(colon + 2);
    return n;
}

}  // namespace

Registry& Registry::process() {
    static Registry r;
    return r;
}

Registry::Registry() {
    // The object itself: level data may switch objects on and off directly.
    auto go = std::make_unique<TypeInfo>();
    go->name = "GameObject";
    go->type = typeid(GameObject);
    go->operations.push_back(OperationInfo{"SetActive", ArgKind::Bool, [](Component*, GameObject* o, const Value& v) {
                                               if (o) o->SetActive(std::get<bool>(v));
                                           }});
    go->operations.push_back(OperationInfo{"Destroy", ArgKind::None, [](Component*, GameObject* o, const Value&) {
                                               if (o) GameObject::Destroy(o);
                                           }});
    index(*go);
    types_.push_back(std::move(go));
    auto comp = std::make_unique<TypeInfo>();
    comp->name = "Component";
    comp->type = typeid(Component);
    comp->isInstance = [](const Component&) { return true; };
    comp->fields.push_back(FieldInfo{"enabled", [](Component& c, const nlohmann::json& j, LoadContext& ctx, std::string& err) {
                                         bool on = true;
                                         if (!readField(j, on, ctx, err)) return false;
                                         c.setEnabled(on);
                                         return true;
                                     },
                                     false});
    comp->operations.push_back(OperationInfo{"SetEnabled", ArgKind::Bool, [](Component* c, GameObject*, const Value& v) {
                                                 if (c) c->setEnabled(std::get<bool>(v));
                                             }});
    index(*comp);
    types_.push_back(std::move(comp));
}

void Registry::index(TypeInfo& t) {
    byName_.emplace(t.name, &t);
    t.ownsType = byType_.emplace(t.type, &t).second;
}

const TypeInfo& Registry::gameObjectType() const { return *types_[0]; }

std::vector<std::string> Registry::resolve() {
    std::vector<std::string> problems;
    const TypeInfo* component = types_[1].get();
    for (auto& t : types_) {
        // The built-in entries keep a null base, which is what ends the climb in the lookups.
        if (t.get() == types_[0].get() || t.get() == component) continue;
        const TypeInfo* b = component;
        if (t->baseType != typeid(void) && t->baseType != typeid(Component)) {
            b = find(t->baseType);
            if (!b) {
                problems.push_back(t->name + ": its base " + shortTypeName(t->baseType) + " is not registered");
                // A missing base is reported, yet the type still inherits Component's "enabled"
                // and "SetEnabled". A later resolve() starts afresh and links the real base if it
                // has been added since.
                b = component;
            }
        }
        // A type may name itself as its base; linking it so would make the lookups loop forever.
        t->base = b == t.get() ? nullptr : b;
        for (OperationInfo& op : t->operations) {
            if (op.argument != ArgKind::Component) continue;
            op.argumentType = find(op.argumentTypeId);
            if (!op.argumentType)
                problems.push_back(t->name + "." + op.name + ": its argument type " + shortTypeName(op.argumentTypeId) +
                                   " is not registered");
        }
    }
    return problems;
}

const TypeInfo* Registry::find(std::string_view name) const {
    const auto at = byName_.find(name);
    return at == byName_.end() ? nullptr : at->second;
}

const TypeInfo* Registry::find(std::type_index type) const {
    const auto at = byType_.find(type);
    return at == byType_.end() ? nullptr : at->second;
}

TypeInfo& Registry::add(std::string name, std::type_index type) {
    if (const auto at = byName_.find(name); at != byName_.end()) return *at->second;
    auto t = std::make_unique<TypeInfo>();
    t->name = std::move(name);
    t->type = type;
    index(*t);
    types_.push_back(std::move(t));
    return *types_.back();
}

std::vector<const TypeInfo*> Registry::all() const {
    std::vector<const TypeInfo*> out;
    for (auto& t : types_) out.push_back(t.get());
    return out;
}

Component* addComponentByName(GameObject& object, std::string_view typeName) { return object.AddComponentByName(typeName); }

Component* GameObject::AddComponentByName(std::string_view typeName) {
    const TypeInfo* t = Registry::process().find(typeName);
    return t ? AddComponentOf(*t) : nullptr;
}

Component* GameObject::AddComponentOf(const TypeInfo& type) {
    if (!type.create) return nullptr;
    auto c = type.create();
    Component* raw = c.get();
    // Its type's name is known already when the entry is the one its C++ type reports.
    if (type.ownsType && typeid(*raw) == type.type) raw->typeName_ = &type.name;
    attach(std::move(c));
    return raw;
}

const std::string& Component::typeName() const {
    if (!typeName_) {
        if (const TypeInfo* t = Registry::process().find(typeid(*this))) {
            typeName_ = &t->name;
        } else if (owner_) {
            // Kept by the object's world: two contexts on two threads never share the list.
            auto [at, made] = owner_->world().unregisteredTypeNames_.try_emplace(std::type_index(typeid(*this)));
            if (made) at->second = shortTypeName(typeid(*this));
            typeName_ = &at->second;
        } else {
            static const std::string kUnattached = "Component";  // no object yet: nothing to keep it in
            return kUnattached;
        }
    }
    return *typeName_;
}

}  // namespace eng
