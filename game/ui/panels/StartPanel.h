#pragma once
// The title screen: the title picture of the current language, the player's character on a
// decorative tile background, and play, level select, settings and the age-rating notice.
#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "engine/scene/Handle.h"
#include "game/core/Subscription.h"
#include "game/ui/framework/BasePanelUI.h"

namespace eng {
class GameObject;
class RectTransform;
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
    eng::Handle<eng::UIImage> gameTitleCN, gameTitleEN, gameTitleTC;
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

    // Lays the title screen out for the window's shape: the backdrop and the ground cover the
    // camera's whole view (scaled with its height, stretched sideways, the character standing on
    // the ground near the left edge), and a title that does not fit between the corner buttons
    // shrinks or moves below them. Showing the panel and every change of view or canvas call it.
    void FitToWindow();

    // The age-rating notice page of this build.
    static std::string AgeNoticeUrl(eng::EngineContext& ctx);

private:
    void FitTileMap();
    void FitTitle();
    struct TitlePlace {
        eng::Handle<eng::RectTransform> rect;
        glm::vec2 anchoredPosition{0};
    };
    std::vector<TitlePlace> titlePlaces_;  // the titles as the prefab places them
    glm::vec4 fittedView_{0};              // the camera view (centre, half sizes) last fitted to
    glm::vec2 fittedCanvas_{0};
    bool escapeBlocked_ = false;
    NBEvent::Subscription languageChange_;  // the title follows a switch made while shown
};

}  // namespace game
