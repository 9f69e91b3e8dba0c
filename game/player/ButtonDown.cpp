#include "game/player/ButtonDown.h"
#include "engine/host/EngineContext.h"

#include "engine/io/Log.h"
#include "engine/reflect/Reflect.h"
#include "engine/time/Routine.h"

namespace game {

namespace {
eng::Routine clearDownAtEndOfFrame(ButtonDown* button) {
    co_await eng::WaitEndOfFrame{};
    button->isButtonDown = false;
}
}  // namespace

void ButtonDown::OnPointerDown(const eng::PointerEventData&) { Press(); }
void ButtonDown::OnPointerUp(const eng::PointerEventData&) { Release(); }

void ButtonDown::Press() {
    if (!isActiveAndEnabled()) return;
    engine().log.info("OnPointerDown");
    if (isButtonUp) {
        isButtonDown = true;
        isButtonUp = false;
        StartCoroutine(clearDownAtEndOfFrame(this));
    }
    onButtonDown.Invoke();
}

void ButtonDown::Release() {
    if (!isActiveAndEnabled()) return;
    isButtonDown = false;
    isButtonUp = true;
}

void ButtonDown::OnDisable() {
    isButtonDown = false;
    isButtonUp = true;
}

TRICKDOOR_REFLECT(ButtonDown) { t.field("onButtonDown", &ButtonDown::onButtonDown); }

}  // namespace game
