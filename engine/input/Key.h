#pragma once
// Keyboard keys by physical position. The values are the USB usage codes that SDL scancodes use,
// so a scancode converts to a Key by value.
#include <optional>
#include <string_view>

namespace eng {

enum class Key : int {
    None = 0,
    A = 4, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Alpha1 = 30, Alpha2, Alpha3, Alpha4, Alpha5, Alpha6, Alpha7, Alpha8, Alpha9, Alpha0,
    Return = 40, Escape = 41, Backspace = 42, Tab = 43, Space = 44,
    F1 = 58, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
    Home = 74, PageUp = 75, Delete = 76, End = 77, PageDown = 78,
    Right = 79, Left = 80, Down = 81, Up = 82,
    KeypadEnter = 88,
    LeftControl = 224, LeftShift = 225, LeftAlt = 226, RightControl = 228, RightShift = 229, RightAlt = 230,
};

inline constexpr int kKeyCount = 512;

// "A", "space", "Left", "F5", "escape", "1"... (case-insensitive); nothing for an unknown name.
std::optional<Key> keyFromName(std::string_view name);
std::string_view keyName(Key key);

}  // namespace eng
