#pragma once
// A small panel asking for a rating; its rating button opens the game's page in the store.
#include "engine/scene/Handle.h"
#include "game/ui/framework/BasePanelUI.h"

namespace eng {
class UIButton;
class UIText;
}  // namespace eng

namespace game {

class RateUsPanel : public BasePanelUI {
public:
    eng::Handle<eng::UIButton> rateButton;
    eng::Handle<eng::UIText> contentText;

    void BtnEvent() override;
    void Show() override;
    void OnRateBtnPress();
};

}  // namespace game
