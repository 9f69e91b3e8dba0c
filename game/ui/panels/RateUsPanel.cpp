#include "game/ui/panels/RateUsPanel.h"

#include "engine/host/EngineContext.h"
#include "engine/io/Log.h"
#include "game/core/Main.h"
#include "game/platform/hykb/HYKBManager.h"
#include "engine/reflect/Reflect.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIText.h"
#include "game/ui/localization/Localization.h"
#include "game/ui/panels/PanelUtil.h"

namespace game {

void RateUsPanel::BtnEvent() {
    BasePanelUI::BtnEvent();
    // The rating action goes on the button rather than running once at start-up.
    PanelUtil::OnClick(rateButton, this, &RateUsPanel::OnRateBtnPress);
}

void RateUsPanel::Show() {
    // In the player's language ("留下你的宝贵意见" in Chinese), not Chinese for everyone.
    if (eng::UIText* text = contentText.get()) text->text = Localization::Instance(world())->GetString("UI_RateText");
    BasePanelUI::Show();
}

void RateUsPanel::OnRateBtnPress() {
    PanelUtil::PlayButtonSound(world());
    Main& main = *Main::Instance(world());
    if (main.channelType != EChannelType::GooglePlay && main.channelType != EChannelType::AppleStore) {
        HYKBManager::OpenOnHYKBApp(engine(), HYKBManager::GetHYKBGameId(engine(), main.gameType));
        return;
    }
    main.OpenGameOnMarket(main.GetCurNuboGameData(), false);
}

TRICKDOOR_REFLECT(RateUsPanel) {
    t.base<BasePanelUI>();
    t.field("rateButton", &RateUsPanel::rateButton);
    t.field("contentText", &RateUsPanel::contentText);
    t.operation("OnRateBtnPress", &RateUsPanel::OnRateBtnPress);
}

}  // namespace game
