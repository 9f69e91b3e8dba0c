#pragma once
#include <utility>
#include <vector>

namespace game {

enum class EGameState { None = 0, GamePrepare = 1, Play = 2, Pause = 3, PausePlay = 4, GameResult = 5 };

// Member name, as the state-change log line writes it.
const char* ToString(EGameState state);

}  // namespace game

namespace eng {
template <class E> struct EnumNames;
// Member names for level data.
template <> struct EnumNames<game::EGameState> {
    static const std::vector<std::pair<const char*, int>>* get();
};
}  // namespace eng
