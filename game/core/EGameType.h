#pragma once
// The studio's titles; which one this build is (Main.gameType). The catalogue adds its members.
#include <utility>
#include <vector>

namespace game {

enum class EGameType { None = 0 };

const char* ToString(EGameType type);

}  // namespace game

namespace eng {
template <class E> struct EnumNames;
template <> struct EnumNames<game::EGameType> {
    static const std::vector<std::pair<const char*, int>>* get();
};
}  // namespace eng
