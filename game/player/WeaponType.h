#pragma once
// The weapon the character holds; the animation picks its poses by it.
namespace game {

enum class WeaponType : int { None = 0, Staff = 1, Sword = 2, Bow = 3, Gun = 4 };

}  // namespace game
