#pragma once
// One language choice: a button bound to one language, with a selection mark that follows the
// current language through the event bus ("language_change").
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "game/core/EventManager.h"
#include "game/ui/localization/Localization.h"

namespace eng {
class UIButton;
class UIImage;
class UIText;
}  // namespace eng

namespace game {

class LanguageBtn : public eng::Component {
public:
    eng::Handle<eng::UIButton> languageBtn;
    eng::Handle<eng::UIText> languageText;  // the language's show name
    eng::Handle<eng::UIImage> selectImage;
    // true: the mark is on the buttons of the languages that are not current; false: on the current one.
    bool selectHide = true;
    SystemLanguage curSystemLanguage = SystemLanguage::Unknown;

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

    // The choice: store, load, tell everyone.
    void OnLanguageBtnPress();
    void OnLanguageChange(const std::any& sender, const NBEvent::Event& e);

    // Level data names the language ("English"); an unknown name is an error line.
    void SetSystemLanguageName(const std::string& name);

private:
    NBEvent::Subscription languageChange_;  // while enabled
};

}  // namespace game
