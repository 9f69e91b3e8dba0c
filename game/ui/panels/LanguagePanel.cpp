#include "game/ui/panels/LanguagePanel.h"

#include "engine/reflect/Reflect.h"
#include "engine/scene/World.h"
#include "game/core/UConst.h"
#include "game/ui/localization/LocalizationText.h"

namespace game {

using NBEvent::EventHandler;

// Listens for the whole life of the panel, shown or not: a change made elsewhere still reaches
// the labels and the designer's calls.
void LanguagePanel::Awake() {
    languageChange_ = EventManager::Instance(world())->Register(UConst::Event_LanguageChanage, EventHandler::bind(this, &LanguagePanel::OnLanguageChange));
}

void LanguagePanel::OnDestroy() { languageChange_.reset(); }

void LanguagePanel::OnLanguageChange(const std::any&, const NBEvent::Event&) {
    // Labels already on screen would otherwise keep the old language until they are next enabled.
    for (LocalizationText* label : world().findAll<LocalizationText>(false)) label->UpdateTextStr();
    languageChangeEvent.Invoke();
}

TRICKDOOR_REFLECT(LanguagePanel) {
    t.base<BasePanelUI>();
    t.field("languageChangeEvent", &LanguagePanel::languageChangeEvent);
}

}  // namespace game
