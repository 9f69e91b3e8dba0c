#pragma once
// The language chooser opened from the settings box: a heading, one LanguageBtn per language,
// and a close button. After a change it refreshes the labels on screen at once and runs the
// designer's languageChangeEvent (the title picture of the start panel, for example).
#include "engine/reflect/VoidEvent.h"
#include "game/core/EventManager.h"
#include "game/ui/framework/BasePanelUI.h"

namespace game {

class LanguagePanel : public BasePanelUI {
public:
    eng::VoidEvent languageChangeEvent;

    void Awake() override;
    void OnDestroy() override;
    void OnLanguageChange(const std::any& sender, const NBEvent::Event& e);

private:
    NBEvent::Subscription languageChange_;  // for the panel's whole life
};

}  // namespace game
