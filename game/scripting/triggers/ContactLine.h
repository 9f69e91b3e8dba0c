#pragma once
// The contact triggers' diagnostic line ("collider2d " + the other object's name ...), put together
// on the stack: with the log on, a contact allocates nothing unless the name is very long.
#include <algorithm>
#include <string>
#include <string_view>

#include "engine/io/Log.h"

namespace game {

inline void contactLine(eng::Log& log, std::string_view head, std::string_view name) {
    if (!log.enabled()) return;
    char line[256];
    if (head.size() + name.size() > sizeof line) {
        log.error(std::string(head) + std::string(name));
        return;
    }
    char* end = std::copy(head.begin(), head.end(), line);
    end = std::copy(name.begin(), name.end(), end);
    log.error(std::string_view(line, size_t(end - line)));
}

}  // namespace game
