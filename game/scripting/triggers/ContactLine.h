#pragma once
// The contact triggers' diagnostic line ("collider2d " + the other object's name ...), put together
// in storage kept from one contact to the next: with the log on, a contact allocates nothing.
#include <string>
#include <string_view>

#include "engine/io/Log.h"

namespace game {

inline void contactLine(std::string_view head, std::string_view name) {
    if (!eng::log::enabled()) return;
    thread_local std::string line;
    line.assign(head);
    line += name;
    eng::log::error(line);
}

}  // namespace game
