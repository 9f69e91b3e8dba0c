#pragma once
// The distribution channel; the member name is also the name the Android side reports.
#include <string_view>
#include <utility>
#include <vector>

namespace game {

enum class EChannelType {
    GooglePlay = 0, AppleStore = 1, HYKB = 2, CoolApk = 3, Game4399 = 4, WDJ = 5, TapTap = 6,
    Game7723 = 7, CCZS = 8, TapIO = 9, MoMoYu = 10, DYOffical = 11, None = 12,
};

const char* ToString(EChannelType channel);
// The channel a reported name stands for, exactly as spelled; AppleStore is never reported.
EChannelType ChannelFromReportedName(std::string_view name);

}  // namespace game

namespace eng {
template <class E> struct EnumNames;
template <> struct EnumNames<game::EChannelType> {
    static const std::vector<std::pair<const char*, int>>* get();
};
}  // namespace eng
