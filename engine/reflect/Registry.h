#pragma once
// The type registry: each component type declares, by the game's own names, its fields and the
// public operations that level data may call.
//
// A registry is a plain object. Types come in by explicit calls (registerEngineTypes, then the
// game's own list), never by static initialisers; resolve() then links every type to its base and
// every operation to its argument's type, once all of them are known.
#include <functional>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/reflect/Value.h"

namespace eng {

class Component;
class GameObject;
class Transform;
struct LoadContext;
template <class C> class TypeBuilder;

// Names a type in the registration calls: registerType(registry, TypeTag<C>{}).
template <class C> struct TypeTag {};

struct FieldInfo {
    std::string name;
    // Reads the value from level data into the component; false with a message on bad data.
    std::function<bool(Component&, const nlohmann::json&, LoadContext&, std::string& error)> set;
    // A plain value written into its member, which needs nothing but the value: the loader sets
    // it while it builds, instead of after the whole tree is there as it does for references,
    // events and setters.
    bool early = false;
};

struct TypeInfo;

struct OperationInfo {
    std::string name;
    ArgKind argument = ArgKind::None;
    std::function<void(Component* component, GameObject* object, const Value& arg)> call;
    // For ArgKind::Component: the declared type, and its entry once the registry is resolved
    // (null: any component fits).
    std::type_index argumentTypeId = typeid(void);
    const TypeInfo* argumentType = nullptr;
    // For an enumeration (ArgKind::Int): reads one of its values, by number or name; false with
    // a message for any other. Empty for plain integers.
    std::function<bool(const nlohmann::json& arg, int& out, std::string& error)> readEnum;
};

struct TypeInfo {
    std::string name;
    std::type_index type = typeid(void);
    const TypeInfo* base = nullptr;           // resolved once every type is registered
    std::type_index baseType = typeid(void);  // declared base; Component when unset
    std::function<std::shared_ptr<Component>()> create;  // empty for abstract types
    std::function<bool(const Component&)> isInstance;
    std::vector<FieldInfo> fields;
    std::vector<OperationInfo> operations;
    // Checks the component's level data as a whole after its fields are read; may be empty.
    std::function<void(const Component&, std::vector<std::string>& problems)> check;
    // The entry a component of this C++ type reports as its type (the first registered of it).
    bool ownsType = false;

    const FieldInfo* field(std::string_view n) const;
    const OperationInfo* operation(std::string_view n) const;
    bool derivesFrom(const TypeInfo& other) const;
};

class Registry {
public:
    // Knows the scene object ("GameObject") and the component base ("Component") from the start.
    Registry();
    Registry(const Registry&) = delete;
    Registry& operator=(const Registry&) = delete;

    // The process's registry, filled at start-up by whoever builds the engine. Temporary: it
    // moves into the engine context, which will own its registry.
    static Registry& process();

    const TypeInfo* find(std::string_view name) const;
    const TypeInfo* find(std::type_index type) const;
    // A new entry, or the one already registered under that name.
    TypeInfo& add(std::string name, std::type_index type);
    // Registers C under `name` with the fields and operations `describe` declares (Reflect.h).
    // A name registered already is left as it is, so registering a type twice changes nothing.
    template <class C> void define(const char* name, void (*describe)(TypeBuilder<C>&));
    // Links bases and operation arguments now that every type is known; one line per declared
    // type that is not registered (empty when everything fits). Safe to call again after more
    // types came in.
    std::vector<std::string> resolve();
    // Operations of the scene object itself ("GameObject.SetActive").
    const TypeInfo& gameObjectType() const;
    std::vector<const TypeInfo*> all() const;

private:
    void index(TypeInfo& t);

    std::vector<std::unique_ptr<TypeInfo>> types_;
    // The same entries by name and by C++ type (the first registered of a type), so a load
    // finds a type in constant time.
    std::unordered_map<std::string_view, TypeInfo*> byName_;
    std::unordered_map<std::type_index, TypeInfo*> byType_;
};

// The engine's own component types (sprites, colliders, UI widgets ...).
void registerEngineTypes(Registry& registry);

// Creates a component of a registered type on an object; null when unknown or abstract.
Component* addComponentByName(GameObject& object, std::string_view typeName);

}  // namespace eng
