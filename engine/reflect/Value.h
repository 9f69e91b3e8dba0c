#pragma once
// A constant argument stored with a call in level data.
#include <string>
#include <variant>

#include "engine/scene/Handle.h"

namespace eng {

class GameObject;
class Component;

enum class ArgKind { None, Bool, Int, Float, String, Object, Component };

using Value = std::variant<std::monostate, bool, int, float, std::string, Handle<GameObject>, Handle<Component>>;

const char* argKindName(ArgKind k);

}  // namespace eng
