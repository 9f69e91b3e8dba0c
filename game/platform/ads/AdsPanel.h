#pragma once
// The promotion pager: full-screen promotion pictures, one at a time, with a button that opens
// what the entry promotes.
#include <vector>

#include "engine/scene/Handle.h"
#include "game/platform/ads/AdsPanelData.h"
#include "game/ui/framework/BasePanelUI.h"

namespace eng {
class UIButton;
class UIText;
}  // namespace eng

namespace game {

class BackgroundFitter;

class AdsPanel : public BasePanelUI {
public:
    eng::Handle<eng::UIButton> leftButton;
    eng::Handle<eng::UIButton> rightButton;
    eng::Handle<eng::UIButton> freePlayButton;
    eng::Handle<eng::UIText> freeButtonText;
    eng::Handle<BackgroundFitter> background;
    std::vector<AdsPanelData> data;
    int curIndex = 0;

    void Init() override;
    void BtnEvent() override;

    // Opens the pager on a random entry; nothing when there is none.
    void ShowAds();
    void MoveNext();
    void MovePrevious();
    void FreePlayBtnClick();

private:
    void ShowEntry(int index);
};

}  // namespace game
