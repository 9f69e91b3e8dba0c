#pragma once
#include <utility>
#include <vector>

namespace game {

// A kind of failure, carried as level data by the result event.
enum class FailType { None = 0, Spike = 1, TrapKey = 2 };

}  // namespace game

namespace eng {
template <class E> struct EnumNames;
// Member names for level data.
template <> struct EnumNames<game::FailType> {
    static const std::vector<std::pair<const char*, int>>* get();
};
}  // namespace eng
