#pragma once
// Declaring a component type for level data, in the component's .cpp file, in its namespace:
//
//   TRICKDOOR_REFLECT(EventSetActive) {
//       t.base<Component>();                       // optional: inherit fields/operations
//       t.field("obj", &EventSetActive::obj);
//       t.operation("SetActive", &EventSetActive::SetActive);
//   }
//
// The declaration registers nothing by itself: it defines registerType(Registry&, TypeTag<C>),
// which the engine's list (engine/reflect/EngineTypes.cpp) or the game's (game/GameTypes.cpp)
// calls. A new type goes into one of those lists.
//
// This header pulls in the JSON library: include it from .cpp files only.
#include <glm/glm.hpp>
#include <nlohmann/json.hpp>
#include <cmath>
#include <concepts>
#include <cstdint>
#include <limits>
#include <optional>
#include <type_traits>

#include "engine/reflect/LayerMask.h"
#include "engine/reflect/LoadContext.h"
#include "engine/reflect/Registry.h"
#include "engine/reflect/VoidEvent.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

namespace eng {

// Names for the members of an enumeration, so level data may spell them.
template <class E> struct EnumNames {
    static const std::vector<std::pair<const char*, int>>* get() { return nullptr; }
};
#define TRICKDOOR_ENUM_NAMES(E, ...)                                                  \
    template <> struct eng::EnumNames<E> {                                            \
        static const std::vector<std::pair<const char*, int>>* get() {                \
            static const std::vector<std::pair<const char*, int>> names{__VA_ARGS__}; \
            return &names;                                                            \
        }                                                                             \
    }

template <class T> struct IsHandle : std::false_type {};
template <class T> struct IsHandle<Handle<T>> : std::true_type { using type = T; };
template <class T> struct IsVector : std::false_type {};
template <class T> struct IsVector<std::vector<T>> : std::true_type { using type = T; };
template <class T> struct IsOptional : std::false_type {};
template <class T> struct IsOptional<std::optional<T>> : std::true_type { using type = T; };

const char* jsonTypeName(const nlohmann::json& j);

// A small struct read from level data by its own
//   static bool readFrom(const nlohmann::json&, T&, LoadContext&, std::string& error);
// so fields may hold it (or a std::vector of it).
template <class T>
concept ReadsItself = requires(const nlohmann::json& j, T& out, LoadContext& ctx, std::string& err) {
    { T::readFrom(j, out, ctx, err) } -> std::convertible_to<bool>;
};

// Level data is measured in world units, seconds and pixels: no value of a level comes near a
// million, and Box2D and the float conversions need far less than infinity.
inline constexpr double kLevelNumberLimit = 1e6;

// A real from level data: a finite number within the limit.
inline bool readLevelNumber(const nlohmann::json& j, float& out, std::string& err) {
    if (!j.is_number()) {
        err = std::string("expected a number, got ") + jsonTypeName(j);
        return false;
    }
    const double value = j.get<double>();
    if (!(std::abs(value) <= kLevelNumberLimit)) {
        err = "the number " + j.dump() + " is out of range (-1000000 to 1000000)";
        return false;
    }
    out = float(value);
    return true;
}

template <int N>
bool readVec(const nlohmann::json& j, glm::vec<N, float>& out, std::string& err) {
    if (!j.is_array() || j.size() < 2 || j.size() > size_t(N > 2 ? N : 2)) {
        err = "expected an array of " + std::to_string(N) + " numbers, got " + jsonTypeName(j);
        return false;
    }
    glm::vec<N, float> v(0.0f);
    if constexpr (N == 4) v.w = 1.0f;  // colours without alpha are opaque
    for (size_t i = 0; i < j.size(); ++i) {
        if (!j[i].is_number()) { err = "expected numbers in the array"; return false; }
        if (!readLevelNumber(j[i], v[int(i)], err)) return false;
    }
    out = v;
    return true;
}

// A member of an enumeration from level data, by its number or its name. Only a value the
// enumeration has (one of its names' values; 0 to 255 for one without names): any other is
// undefined once converted.
template <class E>
bool readEnum(const nlohmann::json& j, E& out, std::string& err) {
    static_assert(std::is_enum_v<E>);
    const auto* names = EnumNames<E>::get();
    if (j.is_number_integer()) {
        const bool small = !j.is_number_unsigned() || j.get<uint64_t>() <= 255u;
        const long long value = small ? j.get<long long>() : -1;
        bool known = false;
        if (names)
            for (auto& [n, v] : *names) known = known || (small && value == v);
        else
            known = small && value >= 0 && value <= 255;
        if (!known) {
            err = "no value " + j.dump() + " in this list";
            return false;
        }
        out = E(j.get<int>());
        return true;
    }
    if (j.is_string()) {
        if (names)
            for (auto& [n, v] : *names)
                if (j.get_ref<const std::string&>() == n) { out = E(v); return true; }
        err = "unknown value \"" + j.get<std::string>() + "\"";
        return false;
    }
    err = std::string("expected a name or a number, got ") + jsonTypeName(j);
    return false;
}

// Converts one level-data value into a field of type T.
template <class T>
bool readField(const nlohmann::json& j, T& out, LoadContext& ctx, std::string& err) {
    if constexpr (std::is_same_v<T, bool>) {
        if (!j.is_boolean()) { err = std::string("expected true or false, got ") + jsonTypeName(j); return false; }
        out = j.get<bool>();
        return true;
    } else if constexpr (std::is_enum_v<T>) {
        return readEnum(j, out, err);
    } else if constexpr (std::is_integral_v<T>) {
        if (!j.is_number_integer()) { err = std::string("expected an integer, got ") + jsonTypeName(j); return false; }
        const bool fits = j.is_number_unsigned()
                              ? j.get<uint64_t>() <= uint64_t(std::numeric_limits<T>::max())
                              : j.get<long long>() >= (long long)(std::numeric_limits<T>::min()) &&
                                    (j.get<long long>() < 0 || uint64_t(j.get<long long>()) <= uint64_t(std::numeric_limits<T>::max()));
        if (!fits) { err = "the integer " + j.dump() + " is out of range"; return false; }
        out = T(j.get<long long>());
        return true;
    } else if constexpr (std::is_floating_point_v<T>) {
        float value = 0;
        if (!readLevelNumber(j, value, err)) return false;
        out = T(value);
        return true;
    } else if constexpr (std::is_same_v<T, std::string>) {
        if (!j.is_string()) { err = std::string("expected a text, got ") + jsonTypeName(j); return false; }
        out = j.get<std::string>();
        return true;
    } else if constexpr (std::is_same_v<T, glm::vec2>) {
        return readVec<2>(j, out, err);
    } else if constexpr (std::is_same_v<T, glm::vec3>) {
        return readVec<3>(j, out, err);
    } else if constexpr (std::is_same_v<T, glm::vec4>) {
        return readVec<4>(j, out, err);
    } else if constexpr (std::is_same_v<T, LayerMask>) {
        return ctx.readLayerMask(j, out.value, err);
    } else if constexpr (std::is_same_v<T, VoidEvent>) {
        return ctx.readEvent(j, out, err);
    } else if constexpr (IsHandle<T>::value) {
        using Target = typename IsHandle<T>::type;
        if (j.is_null()) { out = T(); return true; }
        if constexpr (std::is_same_v<Target, GameObject>) {
            GameObject* o = ctx.resolveObject(j, err);
            if (!o) return false;
            out = T(o);
            return true;
        } else {
            Component* c = ctx.resolveComponent(j, [](const Component& c) { return dynamic_cast<const Target*>(&c) != nullptr; },
                                                err);
            if (!c) return false;
            out = T(static_cast<Target*>(c));
            return true;
        }
    } else if constexpr (std::is_same_v<T, Transform*>) {
        if (j.is_null()) { out = nullptr; return true; }
        GameObject* o = ctx.resolveObject(j, err);
        if (!o) return false;
        out = &o->transform();
        return true;
    } else if constexpr (IsOptional<T>::value) {
        typename IsOptional<T>::type v{};
        if (!readField(j, v, ctx, err)) return false;
        out = std::move(v);
        return true;
    } else if constexpr (IsVector<T>::value) {
        if (!j.is_array()) { err = std::string("expected an array, got ") + jsonTypeName(j); return false; }
        T v;
        for (size_t i = 0; i < j.size(); ++i) {
            typename IsVector<T>::type item{};
            if (!readField(j[i], item, ctx, err)) { err = "[" + std::to_string(i) + "]: " + err; return false; }
            v.push_back(std::move(item));
        }
        out = std::move(v);
        return true;
    } else if constexpr (ReadsItself<T>) {
        return T::readFrom(j, out, ctx, err);
    } else {
        static_assert(sizeof(T) == 0, "no level-data reader for this field type");
    }
}

// Whether readField reads a T from its value alone (no reference, event or reader of its own).
template <class T> constexpr bool readsAlone() {
    if constexpr (IsOptional<T>::value) return readsAlone<typename IsOptional<T>::type>();
    else if constexpr (IsVector<T>::value) return readsAlone<typename IsVector<T>::type>();
    else
        return std::is_same_v<T, bool> || std::is_enum_v<T> || std::is_integral_v<T> || std::is_floating_point_v<T> ||
               std::is_same_v<T, std::string> || std::is_same_v<T, glm::vec2> || std::is_same_v<T, glm::vec3> ||
               std::is_same_v<T, glm::vec4> || std::is_same_v<T, LayerMask>;
}

template <class A> constexpr ArgKind argKindOf() {
    using T = std::remove_cvref_t<A>;
    if constexpr (std::is_same_v<T, bool>) return ArgKind::Bool;
    else if constexpr (std::is_integral_v<T> || std::is_enum_v<T>) return ArgKind::Int;
    else if constexpr (std::is_floating_point_v<T>) return ArgKind::Float;
    else if constexpr (std::is_same_v<T, std::string> || std::is_same_v<T, std::string_view>) return ArgKind::String;
    else if constexpr (std::is_same_v<T, GameObject*> || std::is_same_v<T, Transform*>) return ArgKind::Object;
    else if constexpr (std::is_pointer_v<T>) return ArgKind::Component;
    else static_assert(sizeof(T) == 0, "operations take a flag, integer, real, text, object or component");
}

template <class A> A argFromValue(const Value& v) {
    using T = std::remove_cvref_t<A>;
    if constexpr (std::is_same_v<T, bool>) return std::get<bool>(v);
    else if constexpr (std::is_integral_v<T> || std::is_enum_v<T>) return T(std::get<int>(v));
    else if constexpr (std::is_floating_point_v<T>) return T(std::get<float>(v));
    else if constexpr (std::is_same_v<T, std::string> || std::is_same_v<T, std::string_view>) return std::get<std::string>(v);
    else if constexpr (std::is_same_v<T, GameObject*>) return std::get<Handle<GameObject>>(v).get();
    else if constexpr (std::is_same_v<T, Transform*>) {
        GameObject* o = std::get<Handle<GameObject>>(v).get();
        return o ? &o->transform() : nullptr;
    } else {
        return dynamic_cast<T>(std::get<Handle<Component>>(v).get());
    }
}

template <class C>
class TypeBuilder {
public:
    explicit TypeBuilder(TypeInfo& info) : info_(info) {}

    template <class B> TypeBuilder& base() {
        static_assert(std::is_base_of_v<B, C>);
        info_.baseType = typeid(B);
        return *this;
    }
    TypeBuilder& abstract() {
        info_.create = nullptr;
        return *this;
    }

    template <class T> TypeBuilder& field(const char* name, T C::*member) {
        info_.fields.push_back(FieldInfo{name, [member](Component& c, const nlohmann::json& j, LoadContext& ctx,
                                                        std::string& err) {
                                             return readField(j, static_cast<C&>(c).*member, ctx, err);
                                         },
                                         readsAlone<T>()});
        return *this;
    }

    // A field that level data sets through the component's setter (for values behind accessors).
    template <class A> TypeBuilder& field(const char* name, void (C::*setter)(A)) {
        info_.fields.push_back(FieldInfo{name, [setter](Component& c, const nlohmann::json& j, LoadContext& ctx,
                                                        std::string& err) {
                                             std::remove_cvref_t<A> value{};
                                             if (!readField(j, value, ctx, err)) return false;
                                             (static_cast<C&>(c).*setter)(std::move(value));
                                             return true;
                                         },
                                         false});
        return *this;
    }

    // A check of the values as a whole once every field is read (a collider's outline): each
    // complaint goes into the list and is reported like a bad field.
    TypeBuilder& check(void (C::*fn)(std::vector<std::string>& problems) const) {
        info_.check = [fn](const Component& c, std::vector<std::string>& problems) {
            (static_cast<const C&>(c).*fn)(problems);
        };
        return *this;
    }

    // An operation with no argument or one constant argument.
    template <class R> TypeBuilder& operation(const char* name, R (C::*fn)()) {
        info_.operations.push_back(OperationInfo{name, ArgKind::None, [fn](Component* c, GameObject*, const Value&) {
                                                     (static_cast<C*>(c)->*fn)();
                                                 }});
        return *this;
    }
    template <class R, class A> TypeBuilder& operation(const char* name, R (C::*fn)(A)) {
        OperationInfo op{name, argKindOf<A>(), [fn](Component* c, GameObject*, const Value& v) {
                             (static_cast<C*>(c)->*fn)(argFromValue<A>(v));
                         }};
        // An enumeration takes only its own values, by number or name, as its fields do.
        if constexpr (std::is_enum_v<std::remove_cvref_t<A>>) {
            op.readEnum = [](const nlohmann::json& j, int& out, std::string& err) {
                std::remove_cvref_t<A> value{};
                if (!readEnum(j, value, err)) return false;
                out = int(value);
                return true;
            };
        }
        // The argument's own entry is looked up by Registry::resolve(), once every type is in.
        if constexpr (std::is_pointer_v<std::remove_cvref_t<A>>) {
            using P = std::remove_cv_t<std::remove_pointer_t<std::remove_cvref_t<A>>>;
            if constexpr (!std::is_same_v<P, GameObject> && !std::is_same_v<P, Transform>) op.argumentTypeId = typeid(P);
        }
        info_.operations.push_back(std::move(op));
        return *this;
    }

private:
    TypeInfo& info_;
};

template <class C> void Registry::define(const char* name, void (*describe)(TypeBuilder<C>&)) {
    if (find(std::string_view(name))) return;
    TypeInfo& info = add(name, typeid(C));
    if constexpr (!std::is_abstract_v<C> && std::is_default_constructible_v<C>)
        info.create = [] { return std::static_pointer_cast<Component>(std::make_shared<C>()); };
    info.isInstance = [](const Component& c) { return dynamic_cast<const C*>(&c) != nullptr; };
    TypeBuilder<C> b(info);
    describe(b);
}

// Registers a few declared types at once and resolves the registry (tests and tools that bring
// types of their own): registerTypes<Gadget, Widget>(registry). The declarations must be visible.
template <class... C> std::vector<std::string> registerTypes(Registry& registry) {
    (registerType(registry, TypeTag<C>{}), ...);
    return registry.resolve();
}

#define TRICKDOOR_REFLECT_NAMED(C, NAME)                                                      \
    static void trickdoorDescribe_##C(::eng::TypeBuilder<C>& t);                            \
    void registerType(::eng::Registry& registry, ::eng::TypeTag<C>) {                      \
        registry.define<C>(NAME, &trickdoorDescribe_##C);                                    \
    }                                                                                        \
    static void trickdoorDescribe_##C([[maybe_unused]] ::eng::TypeBuilder<C>& t)
#define TRICKDOOR_REFLECT(C) TRICKDOOR_REFLECT_NAMED(C, #C)

}  // namespace eng
