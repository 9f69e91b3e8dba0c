/*
 * Tracks a held button through three flags and raises events on touch, while held and on release.
 * Press sets all the flags and starts the routine that clears isDown at the end of the frame;
 * LateUpdate repeats m_voidEvent for as long as isPress stays set.
 */
#include "game/player/ButtonPress.h"

#include "engine/reflect/Reflect.h"
#include "engine/time/Routine.h"

namespace game {

namespace {
eng::Routine clearDownAtEndOfFrame(ButtonPress* button) {
    co_await eng::WaitEndOfFrame{};
    button->isDown = false;
}
}  // namespace

void ButtonPress::OnPointerDown(const eng::PointerEventData&) { Press(); }
void ButtonPress::OnPointerUp(const eng::PointerEventData&) { Release(); }

void ButtonPress::Press() {
    if (!isActiveAndEnabled()) return;
    isDown = true;
    isPress = true;
    isHeld = true;
    StartCoroutine(clearDownAtEndOfFrame(this));
    OnDownEvent.Invoke();
}

void ButtonPress::Release() {
    if (!isActiveAndEnabled()) return;
    isPress = false;
    isHeld = false;
    m_ExitEvent.Invoke();
}

// Sliding off the button ends the hold just as lifting the finger does.
void ButtonPress::OnPointerExit(const eng::PointerEventData&) {
    if (!isActiveAndEnabled()) return;
    isPress = false;
    isHeld = false;
    m_ExitEvent.Invoke();
}

void ButtonPress::LateUpdate() {
    if (isPress) m_voidEvent.Invoke();
}

// Clears the flags without raising m_ExitEvent.
void ButtonPress::OnDisable() {
    isDown = false;
    isPress = false;
    isHeld = false;
}

TRICKDOOR_REFLECT(ButtonPress) {
    t.field("m_voidEvent", &ButtonPress::m_voidEvent);
    t.field("m_ExitEvent", &ButtonPress::m_ExitEvent);
    t.field("OnDownEvent", &ButtonPress::OnDownEvent);
}

}  // namespace game
