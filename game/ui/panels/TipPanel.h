#pragma once
// The hint dialog: an invitation to watch a rewarded video until the reward arrives, then the
// level's own hint and a button that skips the level. The unlock lasts until the next level load.
#include "engine/scene/Handle.h"
#include "game/core/Subscription.h"
#include "game/ui/framework/BasePanelUI.h"

namespace eng {
class UIButton;
class UIText;
}  // namespace eng

namespace game {

class TipPanel : public BasePanelUI {
public:
    eng::UIButton* MainButton() override;
    eng::Handle<eng::UIButton> okBtn;    // before unlock: watch a video; after: close
    eng::Handle<eng::UIButton> noBtn;    // decline; before unlock only
    eng::Handle<eng::UIButton> skipBtn;  // skip the level; after unlock only
    eng::Handle<eng::UIText> tipText;
    eng::Handle<eng::UIText> okText;     // optional label of okBtn: "UI_WatchVideo", then "UI_Close"
    bool isGetTip = false;               // the current level's hint is unlocked

    void Init() override;
    void BtnEvent() override;
    void Show() override;
    void UpdateTipPanel();

    void OnOkBtnPress();
    void OnNoBtnPress();
    void OnSkipBtnPress();
    // The reward for the video asked for while level `levelId` was played.
    void OnRewardGranted(int levelId);

private:
    NBEvent::Subscription languageChange_;  // the texts follow a switch made while shown
};

}  // namespace game
