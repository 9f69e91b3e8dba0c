// Level-data spellings of the game-core enumerations.
#include "engine/reflect/Reflect.h"
#include "game/core/EGameState.h"
#include "game/core/EPanelType.h"
#include "game/core/FailType.h"

namespace eng {

// The static table is built on the first call and lives until the program ends, so callers may
// keep the pointer. Its numbers must match the EGameState enumerators, because ToString compares
// them with int(state).
const std::vector<std::pair<const char*, int>>* EnumNames<game::EGameState>::get() {
    static const std::vector<std::pair<const char*, int>> names{{"None", 0},  {"GamePrepare", 1}, {"Play", 2},
                                                                {"Pause", 3}, {"PausePlay", 4},   {"GameResult", 5}};
    return &names;
}
const std::vector<std::pair<const char*, int>>* EnumNames<game::EPanelType>::get() {
    static const std::vector<std::pair<const char*, int>> names{{"Start", 0}, {"Level", 1}, {"Play", 2}, {"Result", 3}, {"Pause", 4}};
    return &names;
}
const std::vector<std::pair<const char*, int>>* EnumNames<game::FailType>::get() {
    static const std::vector<std::pair<const char*, int>> names{{"None", 0}, {"Spike", 1}, {"TrapKey", 2}};
    return &names;
}

}  // namespace eng

namespace game {

// Searches the table from the front, so state 3 gives "Pause". A value without an entry, such as
// 9, gives "None", the same text as value 0.
const char* ToString(EGameState state) {
    for (auto& [name, value] : *eng::EnumNames<EGameState>::get())
        if (value == int(state)) return name;
    return "None";
}

}  // namespace game
