#include "game/core/LoadingPanel.h"
#include "engine/host/EngineContext.h"

#include "engine/reflect/Reflect.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Clock.h"
#include "engine/ui/UIText.h"
#include "game/ui/localization/LocalizationText.h"

namespace game {

void LoadingPanel::Show(const std::string& tip) {
    Show();
    SetAsLast();
    if (eng::UIText* label = loadingTip.get()) {
        // The tip given replaces the label's default text for good.
        if (auto* localized = label->GetComponent<LocalizationText>()) localized->setEnabled(false);
        label->text = tip;
    }
}

void LoadingPanel::Update() {
    eng::GameObject* s = spinner.get();
    if (!s || !IsShow()) return;
    // Real time: the spinner turns while the game is paused too.
    const double now = engine().time.realtimeSinceStartup();
    if (now < nextTurn_) return;
    nextTurn_ = now + spinnerStep;
    glm::vec3 euler = s->transform().localEulerAngles();
    euler.z -= 45.0f;
    s->transform().setLocalEulerAngles(euler);
}

TRICKDOOR_REFLECT(LoadingPanel) {
    t.base<BasePanelUI>();
    t.field("loadingTip", &LoadingPanel::loadingTip);
    t.field("spinner", &LoadingPanel::spinner);
    t.field("spinnerStep", &LoadingPanel::spinnerStep);
}

}  // namespace game
