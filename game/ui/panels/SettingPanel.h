#pragma once
// The settings box, opened from the title screen: slides in over a dimmed background and stops
// game time like the pause box. Sound (and music), language, feedback, the privacy policy and the
// user agreement.
#include <glm/glm.hpp>

#include "engine/scene/Handle.h"
#include "game/core/Subscription.h"
#include "game/ui/framework/BasePanelUI.h"
#include "game/ui/panels/TimeStopBox.h"

namespace eng {
class RectTransform;
class UIButton;
class UIImage;
class UIText;
}  // namespace eng

namespace game {

class SettingPanel : public BasePanelUI {
public:
    eng::Handle<eng::UIButton> privacyBtn;
    eng::Handle<eng::UIText> privacyText;
    eng::Handle<eng::UIButton> userBtn;
    eng::Handle<eng::UIText> userText;
    eng::Handle<eng::UIButton> backBtn, backBtn2;  // both close the box
    eng::Handle<eng::UIImage> bgImage;
    eng::Handle<eng::RectTransform> rootRectTsf;
    eng::Handle<eng::UIButton> soundBtn;
    eng::Handle<eng::UIImage> soundOnImage, soundOffImage;
    glm::vec2 hidePos{0, 300};
    glm::vec2 showPos{0, 0};
    float timeS = 1;

    // Optional: music alone, the language chooser and the feedback panel.
    eng::Handle<eng::UIButton> musicBtn;
    eng::Handle<eng::UIImage> musicOnImage, musicOffImage;
    eng::Handle<eng::UIButton> languageBtn, feedbackBtn;
    eng::Handle<BasePanelUI> languagePanel, feedbackPanel;
    // Optional: closes the box and opens the UI root's gift-code panel.
    eng::Handle<eng::UIButton> giftCodeBtn;

    void Init() override;
    void BtnEvent() override;
    void Show() override;
    void CallHide();
    void Hide() override;
    void Update() override;
    void LateUpdate() override;
    void UpdateSoundImage();

    void OnPrivacyBtnPress();
    void OnUserBtnPress();
    void OnBackBtnPress();
    void OnSoundBtnPress();
    void OnMusicBtnPress();
    void OnLanguageBtnPress();
    void OnFeedbackBtnPress();
    void OnGiftCodeBtnPress();

    bool IsClosing() const { return box_.IsClosing(); }

private:
    bool escapeBlocked_ = false;
    TimeStopBox box_{*this, rootRectTsf, bgImage, showPos, hidePos, timeS};

private:
    void UpdateLinkTexts();
    NBEvent::Subscription languageChange_;  // the link labels follow a switch made while shown
};

}  // namespace game
