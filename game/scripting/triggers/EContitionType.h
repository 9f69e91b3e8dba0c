#pragma once
// How a trigger combines its list of conditions.

namespace game {

enum class EContitionType {
    AND = 0,  // every condition holds
    OR = 1,   // at least one holds
    NOT = 2,  // none holds
};

}  // namespace game
