#pragma once
// The screen orientation the game is laid out for.
namespace game {

enum class GameOrientation : int { Portrait = 0, Landscape = 1 };

}  // namespace game
