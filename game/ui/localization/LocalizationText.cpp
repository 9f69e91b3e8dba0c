#include "game/ui/localization/LocalizationText.h"

#include "engine/reflect/Reflect.h"
#include "engine/ui/UIText.h"
#include "game/core/EventManager.h"
#include "game/core/UConst.h"
#include "game/ui/localization/Localization.h"

namespace game {

void LocalizationText::OnEnable() {
    UpdateTextStr();
    // The bus of the scene, when there is one (a label on its own in a test has none).
    if (EventManager* bus = world().findFirst<EventManager>())
        languageChange_ = bus->Register(UConst::Event_LanguageChanage,
                                        NBEvent::EventHandler::bind(this, &LocalizationText::UpdateTextStr));
}

void LocalizationText::OnDisable() { languageChange_.reset(); }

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
