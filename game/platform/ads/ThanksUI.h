#pragma once
// The thank-you letter: every few hint requests it stands in for the rewarded video and grants
// the reward without an advertisement.
#include "engine/scene/Handle.h"
#include "game/core/EGameType.h"
#include "game/platform/ads/RewardVideoCallBack.h"
#include "game/ui/framework/BasePanelUI.h"

namespace eng {
class UIButton;
class UIText;
}  // namespace eng

namespace game {

class ThanksUI : public BasePanelUI {
public:
    eng::Handle<eng::UIText> contentText;
    eng::Handle<eng::UIButton> getRewardBtn;
    eng::Handle<eng::UIText> getRewardText;
    eng::Handle<eng::UIButton> qqBtn;
    eng::Handle<eng::UIText> qqText;
    eng::Handle<eng::UIButton> gameInfoBtn;
    eng::Handle<eng::UIText> gameInfoText;
    RewardVideoCallBack rewardCB;  // the reward of the latest showing

    static const char* const kContentCN;
    static const char* const kContentEN;
    // The one catalogue title with its own players' QQ group.
    static constexpr EGameType kQQGroupTitle = EGameType::TrickDoor;

    // Shows the letter for one reward.
    void Show(RewardVideoCallBack rewardCallBack);
    // The letter with its texts and nothing to grant (a panel opened by name, for a look at it).
    void Show() override { Show(RewardVideoCallBack{}); }
    // Runs the stored reward, if any, without closing.
    void GetReward();

    void BtnEvent() override;
    void OnGetRewardBtnClick();
    void OnQQBtnClick();
    void OnGameInfoBtnClick();

private:
    void SwitchExtraButtonsOff();
};

}  // namespace game
