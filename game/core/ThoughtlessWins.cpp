/*
 * Turns a level's object of names and reasons into a list, built aside so that the caller's value
 * is replaced only once every entry has passed.
 */
#include "game/core/ThoughtlessWins.h"

#include <nlohmann/json.hpp>

#include "engine/reflect/Reflect.h"

namespace game {

bool ThoughtlessWins::readFrom(const nlohmann::json& j, ThoughtlessWins& out, eng::LoadContext&, std::string& error) {
    if (!j.is_object()) {
        error = std::string("expected an object of strategy names and reasons, got ") + eng::jsonTypeName(j);
        return false;
    }
    ThoughtlessWins read;
    for (const auto& [name, reason] : j.items()) {
        // The kind is tested first because reading a non-string as text throws; an empty or blank
        // reason is refused too.
        if (!reason.is_string() || reason.get<std::string>().find_first_not_of(" \t") == std::string::npos) {
            error = "\"" + name + "\": the reason must be a line of text";
            return false;
        }
        read.list.push_back({name, reason.get<std::string>()});
    }
    out = std::move(read);
    return true;
}

}  // namespace game
