#pragma once
// A single-button language switch that cycles through a list of languages.
#include <any>
#include <string>
#include <vector>

#include "engine/reflect/VoidEvent.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "game/core/EventManager.h"
#include "game/core/Subscription.h"
#include "game/ui/localization/Localization.h"

namespace eng {
class UIButton;
class UIText;
}  // namespace eng

namespace game {

class ChangeLanguagePanel : public eng::Component {
public:
    eng::Handle<eng::UIButton> languageBtn;
    eng::Handle<eng::UIText> languageNameText;
    std::vector<SystemLanguage> languageList;  // the cycle, in order; at least one
    int curLanguageIndex = 0;
    bool changeNow = false;  // each press applies the next language at once
    eng::VoidEvent languageChangeEvent;  // after each applied change

    void Start() override { Init(); }
    void OnEnable() override;
    void OnDisable() override;

    void Init();
    void UpdateLanguageName();
    SystemLanguage GetNextLanguage();
    void OnLanguageBtnPress();
    void TriggerLanguageChangeEvent();

    // Level data names the languages ("Chinese", "English"); unknown names are error lines.
    void SetLanguageNames(const std::vector<std::string>& names);

private:
    // A language chosen elsewhere (the settings' chooser) moves the switch's place and name too.
    void OnLanguageChange(const std::any&, const NBEvent::Event&);
    void FollowCurrentLanguage();
    NBEvent::Subscription languageChange_;
};

}  // namespace game
