#pragma once
// Which way the character faces.
namespace game {

enum class Direction : int { Left = -1, Right = 1 };

constexpr Direction Opposite(Direction d) { return d == Direction::Left ? Direction::Right : Direction::Left; }

}  // namespace game
