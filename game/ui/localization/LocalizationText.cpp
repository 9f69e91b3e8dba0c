#include "game/ui/localization/LocalizationText.h"

#include "engine/reflect/Reflect.h"
#include "engine/ui/UIText.h"
#include "game/ui/localization/Localization.h"

namespace game {

void LocalizationText::OnEnable() { UpdateTextStr(); }

void LocalizationText::UpdateTextStr() {
    // Switched off: code has taken the label over (a message box's button), so it keeps its text.
    if (!enabled()) return;
    if (!text) text.reset(GetComponent<eng::UIText>());
    if (eng::UIText* label = text.get()) label->text = Localization::Instance(world())->GetString(key);
}

TRICKDOOR_REFLECT(LocalizationText) {
    t.field("text", &LocalizationText::text);
    t.field("key", &LocalizationText::key);
    t.operation("UpdateTextStr", &LocalizationText::UpdateTextStr);
}

}  // namespace game
