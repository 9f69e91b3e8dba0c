#include "game/platform/ads/ThanksUI.h"
#include "engine/host/EngineContext.h"

#include "engine/io/Log.h"
#include "engine/reflect/Reflect.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIText.h"
#include "game/core/Main.h"
#include "game/services/Util.h"
#include "game/ui/localization/Localization.h"

namespace game {

const char* const ThanksUI::kContentCN =
    "<size=38>NuboGame 工作室的感谢信</size>\n\n感谢您玩我们工作室的游戏！\n为了给您带来更好的游戏体验，本次<color=red>广告无需观看</color>"
    "，关闭本感谢信后，可以<color=red>直接获得</color>相应奖励！这样的感谢信在后续的游戏中还会收到很多次。\n如果您觉得游戏还不错，希望可以给我们一个好评，"
    "不要吝啬您的赞美之词，非常感谢！\n如有不足之处，希望可以批评指正，多提宝贵意见，我们一定会努力改正！\n欢迎大家来游戏论坛或者QQ群畅所欲言~";
const char* const ThanksUI::kContentEN =
    "<size=38>Thank you from NuboGameStudio</size>\n\nThank you for playing our game. You don't need to watch this AD "
    "to receive rewards directly\nIf you like our game, I hope you can give it a positive review";

namespace {
// A label that is not set, or whose object is gone, is skipped, so a layout without some of the
// labels still works.
void setLabel(const eng::Handle<eng::UIText>& label, const std::string& text) {
    if (eng::UIText* t = label.get()) t->text = text;
}
}  // namespace

// Only hides the two link buttons. Show still fills their labels and BtnEvent still connects them,
// so they work as soon as they are made active.
void ThanksUI::SwitchExtraButtonsOff() {
    if (eng::UIButton* b = qqBtn.get()) b->gameObject().SetActive(false);
    if (eng::UIButton* b = gameInfoBtn.get()) b->gameObject().SetActive(false);
}

void ThanksUI::Show(RewardVideoCallBack rewardCallBack) {
    BasePanelUI::Show();
    rewardCB = std::move(rewardCallBack);
    SwitchExtraButtonsOff();

    const SystemLanguage language = Localization::Instance(world())->curLanguage;
    engine().log.info("cur l" + Localization::GetLanguageShowName(language));
    const bool chinese = Localization::IsChinese(language);
    setLabel(contentText, chinese ? kContentCN : kContentEN);
    setLabel(getRewardText, chinese ? "获得奖励" : "Get Reward");
    setLabel(qqText, chinese ? "QQ群" : "QQ");
    setLabel(gameInfoText, chinese ? "游戏论坛" : "Forum");

    SwitchExtraButtonsOff();
}

void ThanksUI::GetReward() {
    if (!rewardCB) return;
    // Taken once: a second press, or a close after the reward, grants nothing more.
    const RewardVideoCallBack reward = std::move(rewardCB);
    // A moved-from callable is not guaranteed to be empty, so it is cleared explicitly for the
    // test above to stop the next call. Clearing comes before the reward runs, so a callback that
    // opens the letter again keeps the new reward it stores.
    rewardCB = nullptr;
    reward();
}

void ThanksUI::BtnEvent() {
    BasePanelUI::BtnEvent();
    // The listeners capture this handle by value, so a press after the panel is destroyed does
    // nothing.
    eng::Handle<ThanksUI> self(this);
    // Connects one button to one member function and passes over a button that is not set.
    auto wire = [&](const eng::Handle<eng::UIButton>& button, void (ThanksUI::*action)()) {
        if (eng::UIButton* b = button.get())
            b->onClick.AddListener([self, action] {
                if (ThanksUI* letter = self.get()) (letter->*action)();
            });
    };
    wire(getRewardBtn, &ThanksUI::OnGetRewardBtnClick);
    wire(qqBtn, &ThanksUI::OnQQBtnClick);
    wire(gameInfoBtn, &ThanksUI::OnGameInfoBtnClick);
}

void ThanksUI::OnGetRewardBtnClick() {
    GetReward();
    Hide();
}

void ThanksUI::OnQQBtnClick() {
    GetReward();
    // Only one title of the catalogue has its own players' group.
    if (Main::Instance(world())->gameType == kQQGroupTitle) Util::JionQQ(engine());
    Hide();
}

void ThanksUI::OnGameInfoBtnClick() {
    GetReward();
    Main& main = *Main::Instance(world());
    main.OpenGameOnMarket(main.GetCurNuboGameData(), false);
    Hide();
}

TRICKDOOR_REFLECT(ThanksUI) {
    t.base<BasePanelUI>();
    t.field("contentText", &ThanksUI::contentText);
    t.field("getRewardBtn", &ThanksUI::getRewardBtn);
    t.field("getRewardText", &ThanksUI::getRewardText);
    t.field("qqBtn", &ThanksUI::qqBtn);
    t.field("qqText", &ThanksUI::qqText);
    t.field("gameInfoBtn", &ThanksUI::gameInfoBtn);
    t.field("gameInfoText", &ThanksUI::gameInfoText);
    t.operation("GetReward", &ThanksUI::GetReward);
    t.operation("OnGetRewardBtnClick", &ThanksUI::OnGetRewardBtnClick);
}

}  // namespace game
