#include "game/core/Singleton.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

namespace game::detail {

std::string singletonTypeName(const std::type_info& type) {
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    std::string name = status == 0 && demangled ? demangled.get() : type.name();
    // The game's own namespace is implied; nested ones (NBEvent) are written with dots.
    if (name.rfind("game::", 0) == 0) name.erase(0, 6);
    for (size_t at = name.find("::"); at != std::string::npos; at = name.find("::", at)) name.replace(at, 2, ".");
    return name;
}

}  // namespace game::detail
