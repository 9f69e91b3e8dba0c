#pragma once
// Shown when a level ends: the outcome, and next, replay and home. The character behind it stands
// still until the panel goes; on a loss R, Enter or the pad's A replays at once.
#include "engine/scene/Handle.h"
#include "game/ui/framework/BasePanelUI.h"

namespace eng {
class Rigidbody2D;
class UIButton;
class UIText;
}  // namespace eng

namespace game {

class ResultPanel : public BasePanelUI {
public:
    eng::Handle<eng::UIButton> homeBtn, nextBtn, replayBtn;
    eng::Handle<eng::UIText> resultText;
    bool gameResult = false;  // the controller's result, copied when shown

    void BtnEvent() override;
    void Show() override;
    void Hide() override;
    void Update() override;
    // Next after a win, replay after a loss (or on the last level).
    eng::UIButton* MainButton() override;

    void OnNextBtnPress();
    void OnReplayBtnPress();
    void OnHomeBtnPress();

private:
    eng::Handle<eng::Rigidbody2D> frozen_;  // the character's body, held still while shown
};

}  // namespace game
