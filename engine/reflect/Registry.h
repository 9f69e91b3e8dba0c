#pragma once
// The type registry: each component type declares, by the game's own names, its fields and the
// public operations that level data may call.
#include <functional>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "engine/reflect/Value.h"

namespace eng {

class Component;
class GameObject;
class Transform;
struct LoadContext;

struct FieldInfo {
    std::string name;
    // Reads the value from level data into the component; false with a message on bad data.
    std::function<bool(Component&, const nlohmann::json&, LoadContext&, std::string& error)> set;
};

struct OperationInfo {
    std::string name;
    ArgKind argument = ArgKind::None;
    std::string argumentType;  // component type for ArgKind::Component
    std::function<void(Component* component, GameObject* object, const Value& arg)> call;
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

    const FieldInfo* field(std::string_view n) const;
    const OperationInfo* operation(std::string_view n) const;
    bool derivesFrom(const TypeInfo& other) const;
};

class Registry {
public:
    static Registry& instance();
    const TypeInfo* find(std::string_view name) const;
    const TypeInfo* find(std::type_index type) const;
    TypeInfo& add(std::string name, std::type_index type);
    // Operations of the scene object itself ("GameObject.SetActive").
    const TypeInfo& gameObjectType() const;
    std::vector<const TypeInfo*> all() const;

private:
    Registry();
    void finalize() const;
    mutable bool dirty_ = false;
    std::vector<std::unique_ptr<TypeInfo>> types_;
};

// Creates a component of a registered type on an object; null when unknown or abstract.
Component* addComponentByName(GameObject& object, std::string_view typeName);

}  // namespace eng
