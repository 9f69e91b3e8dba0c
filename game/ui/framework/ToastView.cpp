#include "game/ui/framework/ToastView.h"
#include "engine/host/EngineContext.h"

#include "engine/host/Platform.h"
#include "engine/reflect/Reflect.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIText.h"

namespace game {

// Matches the plate to the platform at once, so one laid out as active does not linger without a
// toast.
void ToastView::Start() { LateUpdate(); }

void ToastView::LateUpdate() {
    const auto toast = engine().platform.currentToast();
    if (eng::RectTransform* p = plate.get()) {
        if (p->gameObject().activeSelf() != toast.has_value()) p->gameObject().SetActive(toast.has_value());
        if (toast) transform().setAsLastSibling();  // over every panel
    }
    if (toast)
        if (eng::UIText* l = label.get(); l && l->text != toast->text) l->text = toast->text;
}

TRICKDOOR_REFLECT(ToastView) {
    t.field("plate", &ToastView::plate);
    t.field("label", &ToastView::label);
}

}  // namespace game
