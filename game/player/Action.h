/*
 * Packs one frame's requests into a single int, one bit each, so several can be combined, tested
 * and removed with the operators below.
 */
#pragma once
// What the player asks of the character in one frame, as bits.
namespace game {

enum class Action : int {
    None = 0,
    Jump = 1,
    RunModified = 2,
    QuickAttack = 4,
    Attack = 8,
    Cast = 16,
    ThrowOff = 32,
    ThromMain = 64,
    Consume = 128,
    Block = 256,
    Hurt = 512,
    JumpDown = 1024,
    Crouch = 2048,
};

constexpr Action operator|(Action a, Action b) { return Action(int(a) | int(b)); }
constexpr Action operator&(Action a, Action b) { return Action(int(a) & int(b)); }
// Used with &= to drop one request: Jump|Crouch is 2049, and removing Jump leaves 2048.
constexpr Action operator~(Action a) { return Action(~int(a)); }
constexpr Action& operator|=(Action& a, Action b) { return a = a | b; }
constexpr Action& operator&=(Action& a, Action b) { return a = a & b; }

// True when at least one bit is shared.
constexpr bool IsAction(Action value, Action flag) { return (int(value) & int(flag)) != 0; }

}  // namespace game
