#include "game/ui/panels/LanguageBtn.h"
#include "engine/host/EngineContext.h"

#include "engine/io/Log.h"
#include "engine/reflect/Reflect.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIText.h"
#include "game/core/UConst.h"
#include "game/ui/panels/PanelUtil.h"

namespace game {

using NBEvent::EventHandler;

void LanguageBtn::Start() {
    if (eng::UIText* t = languageText.get()) t->text = Localization::GetLanguageShowName(curSystemLanguage);
    PanelUtil::OnClick(languageBtn, this, &LanguageBtn::OnLanguageBtnPress);
    // No event has come yet at this point, so the handler is called by hand to set the first state
    // of the mark; it ignores both arguments.
    OnLanguageChange({}, {});
}

void LanguageBtn::OnEnable() {
    languageChange_ = EventManager::Instance(world())->Register(UConst::Event_LanguageChanage, EventHandler::bind(this, &LanguageBtn::OnLanguageChange));
}

void LanguageBtn::OnDisable() { languageChange_.reset(); }

void LanguageBtn::OnLanguageBtnPress() {
    Localization& loc = *Localization::Instance(world());
    loc.UpdateSystemLanguage(curSystemLanguage);
    loc.SetLanguage(curSystemLanguage);
    // The mark is not touched here: this button gets the event like the rest.
    EventManager::Instance(world())->PushEvent(UConst::Event_LanguageChanage);
}

void LanguageBtn::OnLanguageChange(const std::any&, const NBEvent::Event&) {
    const bool current = Localization::Instance(world())->curLanguage == curSystemLanguage;
    // Unequal works as a switchable "not". With selectHide true the current language's button
    // loses its mark and the others show it; with false it is the other way round.
    if (eng::UIImage* mark = selectImage.get()) mark->setEnabled(current != selectHide);
}

void LanguageBtn::SetSystemLanguageName(const std::string& name) {
    if (auto language = eng::systemLanguageFromName(name)) curSystemLanguage = *language;
    else engine().log.error("LanguageBtn: \"" + name + "\" is not a language");
}

TRICKDOOR_REFLECT(LanguageBtn) {
    t.field("languageBtn", &LanguageBtn::languageBtn);
    t.field("languageText", &LanguageBtn::languageText);
    t.field("selectImage", &LanguageBtn::selectImage);
    t.field("selectHide", &LanguageBtn::selectHide);
    t.field("curSystemLanguage", &LanguageBtn::SetSystemLanguageName);
    t.operation("OnLanguageBtnPress", &LanguageBtn::OnLanguageBtnPress);
}

}  // namespace game
