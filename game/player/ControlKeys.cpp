#include "game/player/ControlKeys.h"

#include <initializer_list>

#include "engine/host/EngineContext.h"
#include "engine/input/Input.h"
#include "engine/input/Key.h"

namespace game::ControlKeys {

namespace {
using eng::Key;
using eng::PadButton;

// An initializer_list only points at its array, so the bindings must stay static: one built per
// call would leave the returned reference dangling.
struct Binding {
    std::initializer_list<Key> keys;
    std::initializer_list<PadButton> pad;
};

// The stick moves left and right only: pushed up or down on a diagonal it would jump or drop by
// accident. The d-pad has all four.
const Binding& binding(Control c) {
    static const Binding kLeft{{Key::A, Key::Left}, {PadButton::DpadLeft, PadButton::StickLeft}};
    static const Binding kRight{{Key::D, Key::Right}, {PadButton::DpadRight, PadButton::StickRight}};
    static const Binding kJump{{Key::W, Key::Up, Key::Space}, {PadButton::A, PadButton::DpadUp}};
    static const Binding kDown{{Key::S, Key::Down}, {PadButton::DpadDown}};
    static const Binding kAction{{Key::F}, {PadButton::X}};
    static const Binding kGravity{{Key::G}, {PadButton::Y}};
    static const Binding kNone{{}, {}};
    switch (c) {
    case Control::Left: return kLeft;
    case Control::Right: return kRight;
    case Control::Jump: return kJump;
    case Control::Down: return kDown;
    case Control::Action: return kAction;
    case Control::Gravity: return kGravity;
    case Control::Count: break;
    }
    // Control::Count gets empty lists, so it reads as neither held nor pressed.
    return kNone;
}

bool anyDown(eng::EngineContext& e, std::initializer_list<Key> keys, std::initializer_list<PadButton> pad) {
    for (Key k : keys)
        if (e.input.getKeyDown(k)) return true;
    for (PadButton b : pad)
        if (e.input.getPadButtonDown(b)) return true;
    return false;
}
}  // namespace

bool Held(eng::EngineContext& e, Control c) {
    const Binding& b = binding(c);
    for (Key k : b.keys)
        if (e.input.getKey(k)) return true;
    for (PadButton p : b.pad)
        if (e.input.getPadButton(p)) return true;
    return false;
}

// True again when a second key of the control goes down while the first is held, such as Left
// after A.
bool WentDown(eng::EngineContext& e, Control c) { return anyDown(e, binding(c).keys, binding(c).pad); }

bool Confirm(eng::EngineContext& e) { return anyDown(e, {Key::Return, Key::KeypadEnter}, {PadButton::A}); }
bool Back(eng::EngineContext& e) { return anyDown(e, {Key::Escape}, {PadButton::B}); }
// Escape also answers Back, as Enter and pad A answer both Confirm and Retry, so the caller must
// ask only what suits the panel on show.
bool Pause(eng::EngineContext& e) { return anyDown(e, {Key::Escape, Key::P}, {PadButton::Start}); }
bool Retry(eng::EngineContext& e) { return anyDown(e, {Key::R, Key::Return, Key::KeypadEnter}, {PadButton::A}); }

}  // namespace game::ControlKeys
