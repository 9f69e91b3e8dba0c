#pragma once
// The pause box: slides in over a dimmed background on real time and stops game time until its
// closing slide is over. Home, replay, continue and a sound switch.
#include <glm/glm.hpp>

#include "engine/scene/Handle.h"
#include "game/ui/framework/BasePanelUI.h"
#include "game/ui/panels/TimeStopBox.h"

namespace eng {
class RectTransform;
class UIButton;
class UIImage;
}  // namespace eng

namespace game {

class PausePanel : public BasePanelUI {
public:
    eng::UIButton* MainButton() override;
    eng::Handle<eng::UIImage> bgImage;            // full-screen dimming background
    eng::Handle<eng::RectTransform> rootRectTsf;  // the sliding box
    eng::Handle<eng::UIButton> homeBtn, replayBtn, soundBtn, continueBtn;
    eng::Handle<eng::UIImage> soundOnImage, soundOffImage;
    glm::vec2 hidePos{0, 300};
    glm::vec2 showPos{0, 0};
    float timeS = 1;  // the game's time scale when the panel opened

    void Init() override;
    void BtnEvent() override;
    void Show() override;
    // The animated hide: slides out on real time, then Hide.
    void CallHide();
    void Hide() override;
    void UpdateSoundImage();

    void OnSoundBtnPress();
    void OnReplayBtnPress();
    void OnContinueBtnPress();
    void OnHomeBtnPress();

    // Between CallHide and the end of its slide.
    bool IsClosing() const { return box_.IsClosing(); }

private:
    TimeStopBox box_{*this, rootRectTsf, bgImage, showPos, hidePos, timeS};
};

}  // namespace game
