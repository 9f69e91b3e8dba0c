#pragma once
// The side a contact came from, seen from the trigger's object.

namespace game {

enum class ETriggerDirection {
    None = 0,  // no side recognised
    Top = 1,
    Bottom = 2,
    Left = 3,
    Right = 4,
};

}  // namespace game
