/*
 * Gives each game title its member name from one static table, which reflection and ToString
 * share; a value without a row prints as "None", so the enum and the table must grow together.
 */
#include "game/core/EGameType.h"

#include "engine/reflect/Reflect.h"

namespace eng {

const std::vector<std::pair<const char*, int>>* EnumNames<game::EGameType>::get() {
    static const std::vector<std::pair<const char*, int>> names{
        {"None", 0},      {"TrickDoor", 1},   {"CloudHop", 2},   {"StarGarden", 3}, {"PaperBoat", 4},
        {"BlockBakery", 5}, {"TinyRocket", 6}, {"MoleMail", 7},   {"RainDrum", 8},
    };
    return &names;
}

}  // namespace eng

namespace game {

const char* ToString(EGameType type) {
    for (auto& [name, value] : *eng::EnumNames<EGameType>::get())
        if (value == int(type)) return name;
    return "None";
}

}  // namespace game
