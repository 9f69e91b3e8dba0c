#pragma once
// Shown when a level ends: the outcome, and next, replay and home.
#include "engine/scene/Handle.h"
#include "game/ui/framework/BasePanelUI.h"

namespace eng {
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

    void OnNextBtnPress();
    void OnReplayBtnPress();
    void OnHomeBtnPress();
};

}  // namespace game
