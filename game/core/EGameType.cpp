#include "game/core/EGameType.h"

#include "engine/reflect/Reflect.h"

namespace eng {

const std::vector<std::pair<const char*, int>>* EnumNames<game::EGameType>::get() {
    static const std::vector<std::pair<const char*, int>> names{{"None", 0}};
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
