#pragma once
// Labels of the dialogs that write their own texts over the prefab's (the message box, the consent
// dialog): a label written this way stops following its language key, or the next language switch
// or show would put the default text back over the one just set.
#include <string>

#include "engine/scene/Handle.h"
#include "engine/ui/UIText.h"
#include "game/ui/localization/LocalizationText.h"

namespace game {

inline void SetDialogLabel(const eng::Handle<eng::UIText>& label, const std::string& text) {
    eng::UIText* t = label.get();
    if (!t) return;
    if (auto* localized = t->GetComponent<LocalizationText>()) localized->setEnabled(false);
    t->text = text;
}

}  // namespace game
