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
    size_t at = name.rfind("game::", 0) == 0 ? 6 : 0;
    std::string dotted;
    while (at < name.size()) {
        if (name.compare(at, 2, "::") == 0) {
            dotted += '.';
            at += 2;
        } else {
            dotted += name[at++];
        }
    }
    return dotted;
}

}  // namespace game::detail
