#include "game/scripting/events/EventListSlot.h"

#include <nlohmann/json.hpp>

#include "engine/reflect/LoadContext.h"

namespace game {

// Reads one slot from level data. The event goes into a local first, so when reading fails out
// keeps its former content.
bool EventListSlot::readFrom(const nlohmann::json& j, EventListSlot& out, eng::LoadContext& ctx, std::string& error) {
    if (j.is_null()) {
        out.list.reset();
        return true;
    }
    eng::VoidEvent e;
    if (!ctx.readEvent(j, e, error)) return false;
    out.list = std::move(e);
    return true;
}

}  // namespace game
