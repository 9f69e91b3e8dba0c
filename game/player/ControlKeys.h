#pragma once
// The desktop's controls: which keys and game-controller buttons stand for each on-screen control
// button, and the menu keys. In a level a key is a press of its button (the unit controller
// presses the button for it), so a level's tricks on the buttons apply to the keys as well.
#include <string_view>

namespace eng {
class EngineContext;
}  // namespace eng

namespace game {

enum class Control { Left, Right, Jump, Down, Action, Gravity, Count };

namespace ControlKeys {

// Any key or pad button of the control is held.
bool Held(eng::EngineContext& engine, Control control);
// One of them went down this frame.
bool WentDown(eng::EngineContext& engine, Control control);

// Menus: the shown panel's main button (Enter, pad A), back (Esc, pad B), pause (Esc, P, pad Start).
bool Confirm(eng::EngineContext& engine);
bool Back(eng::EngineContext& engine);
bool Pause(eng::EngineContext& engine);
// The result panel's instant retry: R, Enter or pad A.
bool Retry(eng::EngineContext& engine);

}  // namespace ControlKeys
}  // namespace game
