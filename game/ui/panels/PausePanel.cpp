#include "game/ui/panels/PausePanel.h"
#include "engine/host/EngineContext.h"

#include "engine/io/Log.h"
#include "engine/reflect/Reflect.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIImage.h"
#include "game/core/EventManager.h"
#include "game/core/GameCtrl.h"
#include "game/core/Level.h"
#include "game/core/UConst.h"
#include "game/services/SoundManager.h"
#include "game/ui/panels/PanelUtil.h"
#include "game/ui/panels/PlayPanel.h"
#include "game/ui/panels/StartPanel.h"

namespace game {

void PausePanel::Init() { BasePanelUI::Init(); }

void PausePanel::BtnEvent() {
    BasePanelUI::BtnEvent();
    PanelUtil::OnClick(soundBtn, this, &PausePanel::OnSoundBtnPress);
    PanelUtil::OnClick(replayBtn, this, &PausePanel::OnReplayBtnPress);
    PanelUtil::OnClick(continueBtn, this, &PausePanel::OnContinueBtnPress);
    PanelUtil::OnClick(homeBtn, this, &PausePanel::OnHomeBtnPress);
}

void PausePanel::Show() {
    if (!box_.Open()) return;
    // The background takes pointer hits unless a level is loaded and has CanCtrlOnPause set. With
    // no level the inner test is false, so raycastTarget becomes true.
    if (eng::UIImage* bg = bgImage.get()) {
        Level* level = GameCtrl::Instance(world())->curLevel.get();
        bg->raycastTarget = !(level && level->CanCtrlOnPause);
    }
    UpdateSoundImage();
}

void PausePanel::CallHide() { box_.Close(); }

void PausePanel::Hide() { box_.Hide(); }

void PausePanel::UpdateSoundImage() {
    // Both images follow one reading of the flag, so they can't both be on or both be off.
    const bool on = SoundManager::Instance(world())->SoundOpen();
    if (eng::UIImage* i = soundOnImage.get()) i->setEnabled(on);
    if (eng::UIImage* i = soundOffImage.get()) i->setEnabled(!on);
}

void PausePanel::OnSoundBtnPress() {
    if (box_.IsClosing()) return;
    PanelUtil::ToggleSoundAndMusic(world());
    UpdateSoundImage();
    PanelUtil::PlayButtonSound(world());
    EventManager::Instance(world())->PushEvent(UConst::Event_Sound_Toggle, {}, std::vector<std::any>{});
}

void PausePanel::OnReplayBtnPress() {
    if (box_.IsClosing()) return;
    PanelUtil::PlayButtonSound(world());
    GameCtrl::Instance(world())->ReplayCurLevel(EPanelType::Pause);
    engine().log.info("on replay btn press");
}

// PlayPanel::OnEscape calls this as well, so Esc and the button close the box by the same path:
// sound, event, slide.
void PausePanel::OnContinueBtnPress() {
    if (box_.IsClosing()) return;
    PanelUtil::PlayButtonSound(world());
    EventManager::Instance(world())->PushEvent(UConst::Event_Pause_Close, {}, std::vector<std::any>{});
    CallHide();
}

void PausePanel::OnHomeBtnPress() {
    if (box_.IsClosing()) return;
    PanelUtil::PlayButtonSound(world());
    GameCtrl& gc = *GameCtrl::Instance(world());
    // The level is released first because StartPanel::Show goes on to place the current character.
    gc.ReleaseCurLevel();
    if (StartPanel* start = gc.startPanel.get()) start->Show();
    // This only starts the slide, so the play panel below is hidden while the box is still moving.
    CallHide();
    if (PlayPanel* play = gc.playPanel.get()) play->Hide();
}

// timeS is left out: it holds the time scale found at opening, not a setting.
TRICKDOOR_REFLECT(PausePanel) {
    t.base<BasePanelUI>();
    t.field("bgImage", &PausePanel::bgImage);
    t.field("rootRectTsf", &PausePanel::rootRectTsf);
    t.field("homeBtn", &PausePanel::homeBtn);
    t.field("replayBtn", &PausePanel::replayBtn);
    t.field("soundBtn", &PausePanel::soundBtn);
    t.field("continueBtn", &PausePanel::continueBtn);
    t.field("soundOnImage", &PausePanel::soundOnImage);
    t.field("soundOffImage", &PausePanel::soundOffImage);
    t.field("hidePos", &PausePanel::hidePos);
    t.field("showPos", &PausePanel::showPos);
    t.operation("CallHide", &PausePanel::CallHide);
    t.operation("UpdateSoundImage", &PausePanel::UpdateSoundImage);
}

}  // namespace game

namespace game {
eng::UIButton* PausePanel::MainButton() { return continueBtn.get(); }
}  // namespace game
