#include "game/ui/panels/SettingPanel.h"

#include "engine/host/EngineContext.h"
#include "game/player/ControlKeys.h"
#include "engine/input/Input.h"
#include "engine/io/Log.h"
#include "engine/reflect/Reflect.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIText.h"
#include "game/core/EventManager.h"
#include "game/core/Main.h"
#include "game/core/UConst.h"
#include "game/platform/giftcode/GiftCodeUI.h"
#include "game/ui/framework/UIManager.h"
#include "game/services/SoundManager.h"
#include "game/ui/localization/Localization.h"
#include "game/ui/panels/PanelUtil.h"

namespace game {

namespace {
// On these channels Show hides the user agreement button, and the privacy button takes a different
// call on Main.
bool storeChannel(EChannelType c) { return c == EChannelType::GooglePlay || c == EChannelType::AppleStore; }
}  // namespace

void SettingPanel::Init() {
    BasePanelUI::Init();
    // The handler holds a handle and looks the panel up on each event, so it does nothing once the
    // panel is gone. A hidden panel can skip the update because Show sets the labels afresh.
    eng::Handle<SettingPanel> self(this);
    languageChange_ = EventManager::Instance(world())->Register(
        UConst::Event_LanguageChanage, NBEvent::EventHandler(this, [self](const std::any&, const NBEvent::Event&) {
            if (SettingPanel* p = self.get(); p && p->IsShow()) p->UpdateLinkTexts();
        }));
}

// Show sets the same two labels itself, so a label added here has to be added there too.
void SettingPanel::UpdateLinkTexts() {
    const Localization& loc = *Localization::Instance(world());
    if (eng::UIText* t = privacyText.get()) t->text = loc.GetString("privacy");
    if (eng::UIText* t = userText.get()) t->text = loc.GetString("userAgr");
}

void SettingPanel::BtnEvent() {
    BasePanelUI::BtnEvent();
    // Both back buttons share one handler.
    PanelUtil::OnClick(backBtn2, this, &SettingPanel::OnBackBtnPress);
    PanelUtil::OnClick(backBtn, this, &SettingPanel::OnBackBtnPress);
    PanelUtil::OnClick(privacyBtn, this, &SettingPanel::OnPrivacyBtnPress);
    PanelUtil::OnClick(userBtn, this, &SettingPanel::OnUserBtnPress);
    PanelUtil::OnClick(soundBtn, this, &SettingPanel::OnSoundBtnPress);
    PanelUtil::OnClick(musicBtn, this, &SettingPanel::OnMusicBtnPress);
    PanelUtil::OnClick(languageBtn, this, &SettingPanel::OnLanguageBtnPress);
    PanelUtil::OnClick(feedbackBtn, this, &SettingPanel::OnFeedbackBtnPress);
    PanelUtil::OnClick(giftCodeBtn, this, &SettingPanel::OnGiftCodeBtnPress);
}

void SettingPanel::Show() {
    if (!box_.Open()) return;
    UpdateSoundImage();
    const bool store = storeChannel(Main::Instance(world())->channelType);
    if (eng::UIButton* b = userBtn.get()) b->gameObject().SetActive(!store);
    UpdateLinkTexts();
}

void SettingPanel::CallHide() { box_.Close(); }

void SettingPanel::Hide() {
    // Children that are already hidden are skipped, so they don't get a second Hide.
    box_.Hide([this] {
        // The chooser and the feedback panel belong to the box.
        for (const auto* child : {&languagePanel, &feedbackPanel})
            if (BasePanelUI* p = child->get(); p && p->IsShow()) p->Hide();
    });
}

void SettingPanel::UpdateSoundImage() {
    engine().log.info("更新声音图片");
    const SoundManager& sound = *SoundManager::Instance(world());
    if (eng::UIImage* i = soundOnImage.get()) i->setEnabled(sound.SoundOpen());
    if (eng::UIImage* i = soundOffImage.get()) i->setEnabled(!sound.SoundOpen());
    if (eng::UIImage* i = musicOnImage.get()) i->setEnabled(sound.MusicOpen());
    if (eng::UIImage* i = musicOffImage.get()) i->setEnabled(!sound.MusicOpen());
}

void SettingPanel::OnBackBtnPress() {
    CallHide();
    PanelUtil::PlayButtonSound(world());
}

void SettingPanel::OnPrivacyBtnPress() {
    Main& main = *Main::Instance(world());
    if (!storeChannel(main.channelType)) main.OpenPrivacyTarnGame();
    else main.OpenPrivacy();
    PanelUtil::PlayButtonSound(world());
}

void SettingPanel::OnUserBtnPress() {
    Main::Instance(world())->OpenUserAgreementTarnGame();
    PanelUtil::PlayButtonSound(world());
}

void SettingPanel::OnSoundBtnPress() {
    // This switch covers music too, which is why the refresh below redraws both pairs of images.
    PanelUtil::ToggleSoundAndMusic(world());
    UpdateSoundImage();
    PanelUtil::PlayButtonSound(world());
}

void SettingPanel::OnMusicBtnPress() {
    SoundManager& sound = *SoundManager::Instance(world());
    // The branch tests the state before the change and UpdateSoundImage reads it afresh, so the
    // refresh has to come after.
    if (sound.MusicOpen()) sound.StopMusic();
    else sound.ResumeMusic();
    UpdateSoundImage();
    PanelUtil::PlayButtonSound(world());
}

void SettingPanel::OnLanguageBtnPress() {
    // The box stays up behind the chooser. If the box is closed first, Hide takes the chooser down
    // with it.
    if (BasePanelUI* p = languagePanel.get()) p->Show();
    PanelUtil::PlayButtonSound(world());
}

void SettingPanel::OnFeedbackBtnPress() {
    if (BasePanelUI* p = feedbackPanel.get()) p->Show();
    PanelUtil::PlayButtonSound(world());
}

void SettingPanel::OnGiftCodeBtnPress() {
    GiftCodeUI* giftCode = UIManager::Instance(world())->giftCodeUI.get();
    if (!giftCode) {
        engine().log.error("SettingPanel: the UI root has no gift-code panel");
        return;
    }
    // The box gives way: the gift-code panel's tips and its loading panel want time running, and
    // this box holds it at 0.
    CallHide();
    giftCode->Show(GiftCodeCallBack{});
    PanelUtil::PlayButtonSound(world());
}

void SettingPanel::Update() {
    // The closing test keeps a second press during the slide from starting the close again.
    if (IsShow() && !box_.IsClosing() && !escapeBlocked_ && ControlKeys::Back(engine())) CallHide();
}

// Taken after the frame's updates, so if the language chooser closes on Esc, the flag still says
// it was up and the same press doesn't close the settings box too.
void SettingPanel::LateUpdate() { escapeBlocked_ = PanelUtil::ShownPanelAbove(*this); }

// timeS is not listed, since it is a value the box works with while open and not a setting.
TRICKDOOR_REFLECT(SettingPanel) {
    t.base<BasePanelUI>();
    t.field("privacyBtn", &SettingPanel::privacyBtn);
    t.field("privacyText", &SettingPanel::privacyText);
    t.field("userBtn", &SettingPanel::userBtn);
    t.field("userText", &SettingPanel::userText);
    t.field("backBtn", &SettingPanel::backBtn);
    t.field("backBtn2", &SettingPanel::backBtn2);
    t.field("bgImage", &SettingPanel::bgImage);
    t.field("rootRectTsf", &SettingPanel::rootRectTsf);
    t.field("soundBtn", &SettingPanel::soundBtn);
    t.field("soundOnImage", &SettingPanel::soundOnImage);
    t.field("soundOffImage", &SettingPanel::soundOffImage);
    t.field("hidePos", &SettingPanel::hidePos);
    t.field("showPos", &SettingPanel::showPos);
    t.field("musicBtn", &SettingPanel::musicBtn);
    t.field("musicOnImage", &SettingPanel::musicOnImage);
    t.field("musicOffImage", &SettingPanel::musicOffImage);
    t.field("languageBtn", &SettingPanel::languageBtn);
    t.field("feedbackBtn", &SettingPanel::feedbackBtn);
    t.field("languagePanel", &SettingPanel::languagePanel);
    t.field("feedbackPanel", &SettingPanel::feedbackPanel);
    t.field("giftCodeBtn", &SettingPanel::giftCodeBtn);
    t.operation("CallHide", &SettingPanel::CallHide);
    t.operation("UpdateSoundImage", &SettingPanel::UpdateSoundImage);
}

}  // namespace game
