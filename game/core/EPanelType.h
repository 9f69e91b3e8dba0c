#pragma once
#include <utility>
#include <vector>

namespace game {

// Which panel the player came from when play starts.
enum class EPanelType { Start = 0, Level = 1, Play = 2, Result = 3, Pause = 4 };

}  // namespace game

namespace eng {
template <class E> struct EnumNames;
// Member names for level data.
template <> struct EnumNames<game::EPanelType> {
    static const std::vector<std::pair<const char*, int>>* get();
};
}  // namespace eng
