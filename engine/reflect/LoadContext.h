#pragma once
// What a field reader can ask of the loader: references resolved from the file's root,
// layer names, event lists.
#include <cstdint>
#include <functional>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>

namespace eng {

class Component;
class GameObject;
class VoidEvent;

struct LoadContext {
    std::string_view file;   // for messages; the loader keeps the text while it loads
    GameObject* root = nullptr;     // "#" in references
    GameObject* self = nullptr;     // the object that carries the component being read

    // "#" root, "#A/B" from the root, "." self, "./A" or "A" from self, "^" parent, "@Name" any
    // active object of the world by name.
    GameObject* resolveObject(const nlohmann::json& ref, std::string& error) const;
    // A component reference: an object path (first component that fits) or "path:Type".
    Component* resolveComponent(const nlohmann::json& ref, const std::function<bool(const Component&)>& fits,
                                std::string& error) const;
    bool readLayerMask(const nlohmann::json& j, uint32_t& mask, std::string& error) const;
    bool readEvent(const nlohmann::json& j, VoidEvent& event, std::string& error) const;
};

}  // namespace eng
