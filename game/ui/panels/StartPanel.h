#pragma once
// The title screen: the title picture of the current language, the player's character on a
// decorative tile background, and play, level select, settings and the age-rating notice.
#include <glm/glm.hpp>
#include <string>

#include "engine/scene/Handle.h"
#include "game/core/Subscription.h"
#include "game/ui/framework/BasePanelUI.h"

namespace eng {
class GameObject;
class UIButton;
class UIImage;
class UIText;
}  // namespace eng

namespace game {

class StartPanel : public BasePanelUI {
public:
    eng::UIButton* MainButton() override;
    eng::Handle<eng::GameObject> uiTileMap;  // shown only with the start panel
    glm::vec3 uiUnitPos{0};                  // the character's local position on the title screen
    eng::Handle<eng::UIButton> playBtn, levelBtn, ageBtn, infoBtn;
    eng::Handle<eng::UIText> playBtnText, levelBtnText, versionText;  // designer content
    eng::Handle<eng::UIImage> gameTitleCN, gameTitleEN;
    eng::Handle<eng::UIText> gameTitleText;  // optional text title for a language without a picture

    void Init() override;
    void BtnEvent() override;
    void Show() override;
    void Hide() override;
    void Update() override;
    void LateUpdate() override;

    void OnPlayBtnPress();
    void OnLevelBtnPress();
    void OnAgeBtnPress();
    void OnInfoBtnPress();
    void UpdateGameTitleImage();
    void OnLanguageChange();

    // The age-rating notice page of this build.
    static std::string AgeNoticeUrl();

private:
    bool escapeBlocked_ = false;
    NBEvent::Subscription languageChange_;  // the title follows a switch made while shown
};

}  // namespace game
