#include "game/ui/panels/TipPanel.h"
#include "engine/host/EngineContext.h"

#include "engine/io/Log.h"
#include "engine/reflect/Reflect.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIText.h"
#include "game/core/EventManager.h"
#include "game/core/GameCtrl.h"
#include "game/core/UConst.h"
#include "game/platform/ads/SDKManagerV2.h"
#include "game/ui/localization/Localization.h"
#include "game/ui/panels/PanelUtil.h"

namespace game {

void TipPanel::Init() {
    BasePanelUI::Init();
    eng::Handle<TipPanel> self(this);
    languageChange_ = EventManager::Instance(world())->Register(
        UConst::Event_LanguageChanage, NBEvent::EventHandler(this, [self](const std::any&, const NBEvent::Event&) {
            if (TipPanel* p = self.get(); p && p->IsShow()) p->UpdateTipPanel();
        }));
}

void TipPanel::BtnEvent() {
    BasePanelUI::BtnEvent();
    PanelUtil::OnClick(okBtn, this, &TipPanel::OnOkBtnPress);
    PanelUtil::OnClick(noBtn, this, &TipPanel::OnNoBtnPress);
    PanelUtil::OnClick(skipBtn, this, &TipPanel::OnSkipBtnPress);
}

// Redraws at each opening, because the level or the flag may have changed while the dialog was
// hidden.
void TipPanel::Show() {
    BasePanelUI::Show();
    UpdateTipPanel();
}

void TipPanel::UpdateTipPanel() {
    if (eng::UIButton* b = skipBtn.get()) b->gameObject().SetActive(isGetTip);
    if (eng::UIButton* b = noBtn.get()) b->gameObject().SetActive(!isGetTip);
    const Localization& loc = *Localization::Instance(world());
    if (eng::UIText* text = tipText.get()) {
        const auto& level = GameCtrl::Instance(world())->curLevelData;
        // A level whose prefabName is "Door7" reads the key "Door7_Tip". With no level loaded the
        // default text is used even when the hint is unlocked.
        text->text = isGetTip && level ? loc.GetString(level->prefabName + "_Tip") : loc.GetString("DefaultTip");
    }
    if (eng::UIText* label = okText.get()) label->text = loc.GetString(isGetTip ? "UI_Close" : "UI_WatchVideo");
}

void TipPanel::OnOkBtnPress() {
    PanelUtil::PlayButtonSound(world());
    if (isGetTip) {
        Hide();
        return;
    }
    // Taken now, not in the callback: a video requested in level 5 and rewarded in level 6
    // compares 5 with 6 and unlocks nothing.
    const int levelId = GameCtrl::Instance(world())->CurLevelId();
    SDKManagerV2::Instance(world())->ShowRewardVideo(
        [self = eng::Handle<TipPanel>(this), levelId] {
            // The handle yields null if the panel was destroyed while the video ran.
            if (TipPanel* panel = self.get()) panel->OnRewardGranted(levelId);
        },
        false);
}

void TipPanel::OnRewardGranted(int levelId) {
    // A reward that comes back after another level was loaded belongs to a hint nobody sees now.
    if (levelId != GameCtrl::Instance(world())->CurLevelId()) {
        engine().log.warning("tip reward for level " + std::to_string(levelId) + " arrived during another level; ignored");
        return;
    }
    isGetTip = true;
    UpdateTipPanel();
}

void TipPanel::OnNoBtnPress() {
    PanelUtil::PlayButtonSound(world());
    Hide();
}

// Skipping counts as a win: GameOver gets true before the state moves to GameResult.
void TipPanel::OnSkipBtnPress() {
    PanelUtil::PlayButtonSound(world());
    GameCtrl& gc = *GameCtrl::Instance(world());
    gc.GameOver(true);
    // As the level's own result does: the level keeps running behind the result panel, and a trap
    // it walks into now must not report a second result.
    gc.ChangeGameState(EGameState::GameResult);
    Hide();
}

TRICKDOOR_REFLECT(TipPanel) {
    t.base<BasePanelUI>();
    t.field("okBtn", &TipPanel::okBtn);
    t.field("noBtn", &TipPanel::noBtn);
    t.field("skipBtn", &TipPanel::skipBtn);
    t.field("tipText", &TipPanel::tipText);
    t.field("okText", &TipPanel::okText);
    t.field("isGetTip", &TipPanel::isGetTip);
    t.operation("UpdateTipPanel", &TipPanel::UpdateTipPanel);
}

}  // namespace game

namespace game {
eng::UIButton* TipPanel::MainButton() { return okBtn.get(); }
}  // namespace game
