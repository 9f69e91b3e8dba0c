/*
 * Converts distribution channels to and from their member names with one shared name and value
 * table. Both directions search that table, so a new enum member needs a row in it or it prints as
 * "None".
 */
#include "game/core/EChannelType.h"

#include "engine/reflect/Reflect.h"

namespace eng {

const std::vector<std::pair<const char*, int>>* EnumNames<game::EChannelType>::get() {
    static const std::vector<std::pair<const char*, int>> names{
        {"GooglePlay", 0}, {"AppleStore", 1}, {"HYKB", 2},  {"CoolApk", 3}, {"Game4399", 4},
        {"WDJ", 5},        {"TapTap", 6},     {"Game7723", 7}, {"CCZS", 8},  {"TapIO", 9},
        {"MoMoYu", 10},    {"DYOffical", 11}, {"None", 12}};
    return &names;
}

}  // namespace eng

namespace game {

const char* ToString(EChannelType channel) {
    for (auto& [name, value] : *eng::EnumNames<EChannelType>::get())
        if (value == int(channel)) return name;
    return "None";
}

EChannelType ChannelFromReportedName(std::string_view name) {
    for (auto& [member, value] : *eng::EnumNames<EChannelType>::get()) {
        const EChannelType channel = EChannelType(value);
        // Skipped before the comparison, so "AppleStore" ends as None, just like an unknown name
        // or a different spelling such as "taptap".
        if (channel == EChannelType::AppleStore || channel == EChannelType::None) continue;
        if (name == member) return channel;
    }
    return EChannelType::None;
}

}  // namespace game
