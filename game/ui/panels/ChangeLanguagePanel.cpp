#include "game/ui/panels/ChangeLanguagePanel.h"
#include "engine/host/EngineContext.h"

#include "engine/io/Log.h"
#include "engine/reflect/Reflect.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIText.h"
#include "game/core/EventManager.h"
#include "game/core/UConst.h"
#include "game/ui/panels/PanelUtil.h"

namespace game {

void ChangeLanguagePanel::Init() {
    if (languageList.empty()) engine().log.error("ChangeLanguagePanel: languageList is empty; the switch has nothing to offer");
    FollowCurrentLanguage();
    PanelUtil::OnClick(languageBtn, this, &ChangeLanguagePanel::OnLanguageBtnPress);
    UpdateLanguageName();
}

void ChangeLanguagePanel::FollowCurrentLanguage() {
    const SystemLanguage current = Localization::Instance(world())->curLanguage;
    for (size_t i = 0; i < languageList.size(); ++i)
        if (languageList[i] == current) curLanguageIndex = int(i);
}

void ChangeLanguagePanel::OnEnable() {
    languageChange_ = EventManager::Instance(world())->Register(
        UConst::Event_LanguageChanage, NBEvent::EventHandler::bind(this, &ChangeLanguagePanel::OnLanguageChange));
}

void ChangeLanguagePanel::OnDisable() { languageChange_.reset(); }

void ChangeLanguagePanel::OnLanguageChange(const std::any&, const NBEvent::Event&) {
    if (!changeNow) return;  // a switch that only offers a language keeps showing its offer
    FollowCurrentLanguage();
    UpdateLanguageName();
}

void ChangeLanguagePanel::UpdateLanguageName() {
    eng::UIText* text = languageNameText.get();
    if (!text) return;
    if (changeNow) text->text = Localization::GetLanguageShowName(Localization::Instance(world())->curLanguage);
    else if (curLanguageIndex >= 0 && curLanguageIndex < int(languageList.size()))
        text->text = Localization::GetLanguageShowName(languageList[size_t(curLanguageIndex)]);
}

SystemLanguage ChangeLanguagePanel::GetNextLanguage() {
    if (languageList.empty()) return Localization::Instance(world())->curLanguage;
    curLanguageIndex += 1;
    // The negative test covers an index set from level data, so the subscript below stays in range
    // for a list that is not empty.
    if (curLanguageIndex >= int(languageList.size()) || curLanguageIndex < 0) curLanguageIndex = 0;
    return languageList[size_t(curLanguageIndex)];
}

void ChangeLanguagePanel::OnLanguageBtnPress() {
    if (languageList.empty()) {
        engine().log.error("ChangeLanguagePanel: languageList is empty; the switch has nothing to offer");
        return;
    }
    const SystemLanguage sl = GetNextLanguage();
    if (!changeNow) return;
    Localization& loc = *Localization::Instance(world());
    loc.UpdateSystemLanguage(sl);
    loc.SetLanguage(sl);
    UpdateLanguageName();
    TriggerLanguageChangeEvent();
    // Everything on screen that shows a text follows at once (labels, panels' own texts).
    EventManager::Instance(world())->PushEvent(UConst::Event_LanguageChanage);
}

void ChangeLanguagePanel::TriggerLanguageChangeEvent() { languageChangeEvent.Invoke(); }

void ChangeLanguagePanel::SetLanguageNames(const std::vector<std::string>& names) {
    languageList.clear();
    for (const std::string& name : names) {
        if (auto language = eng::systemLanguageFromName(name)) languageList.push_back(*language);
        else engine().log.error("ChangeLanguagePanel: \"" + name + "\" is not a language");
    }
}

TRICKDOOR_REFLECT(ChangeLanguagePanel) {
    t.field("languageBtn", &ChangeLanguagePanel::languageBtn);
    t.field("languageNameText", &ChangeLanguagePanel::languageNameText);
    t.field("languageList", &ChangeLanguagePanel::SetLanguageNames);
    t.field("curLanguageIndex", &ChangeLanguagePanel::curLanguageIndex);
    t.field("changeNow", &ChangeLanguagePanel::changeNow);
    t.field("languageChangeEvent", &ChangeLanguagePanel::languageChangeEvent);
    t.operation("OnLanguageBtnPress", &ChangeLanguagePanel::OnLanguageBtnPress);
    t.operation("TriggerLanguageChangeEvent", &ChangeLanguagePanel::TriggerLanguageChangeEvent);
}

}  // namespace game
