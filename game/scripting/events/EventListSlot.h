#pragma once
// One entry of a list of event lists. Level data may leave an entry empty (null); the owner
// treats that as an error in the level data rather than as a list with no calls.
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>

#include "engine/reflect/VoidEvent.h"

namespace eng {
struct LoadContext;
}

namespace game {

struct EventListSlot {
    std::optional<eng::VoidEvent> list;

    EventListSlot() = default;
    explicit EventListSlot(eng::VoidEvent e) : list(std::move(e)) {}

    [[nodiscard]] bool empty() const { return !list.has_value(); }
    eng::VoidEvent* get() { return list ? &*list : nullptr; }

    // Level-data reader: null is an empty slot, an array is an event list.
    static bool readFrom(const nlohmann::json& j, EventListSlot& out, eng::LoadContext& ctx, std::string& error);
};

}  // namespace game
