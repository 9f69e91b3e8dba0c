/*
 * Runs the title screen: it starts the next level, leads to the level list and the settings, and
 * shows the title that fits the language. Show also dresses the scene behind the panel by placing
 * the current character and switching on the tile map, which Hide switches off again. Starting a
 * level is asynchronous in form: the panel stays up until the load callback shows the play panel
 * and then hides this one. The back key asks about quitting only if no other panel covered the
 * title at the end of the last frame, as noted by LateUpdate.
 */
#include "game/ui/panels/StartPanel.h"

#include "engine/host/EngineContext.h"
#include "game/player/ControlKeys.h"
#include "engine/host/Platform.h"
#include "engine/input/Input.h"
#include "engine/reflect/Reflect.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIText.h"
#include "game/core/GameCtrl.h"
#include "game/core/Main.h"
#include "game/core/EventManager.h"
#include "game/core/UConst.h"
#include "game/player/Character.h"
#include "game/ui/framework/UIManager.h"
#include "game/ui/localization/Localization.h"
#include "game/ui/panels/LevelPanel.h"
#include "game/ui/panels/PanelUtil.h"
#include "game/ui/panels/SettingPanel.h"

namespace game {

namespace {
// Show uses this to hide the age notice button on the two store channels.
bool storeChannel(EChannelType c) { return c == EChannelType::GooglePlay || c == EChannelType::AppleStore; }
}  // namespace

std::string StartPanel::AgeNoticeUrl() { return UConst::Url("AgeNoticeUrl", "https://www.nubogames.com/age.html"); }

void StartPanel::Init() {
    BasePanelUI::Init();
    // The subscription works through a handle, so an event that comes after the panel is gone
    // finds null and does nothing. While hidden the event is ignored, as Show refreshes the title
    // anyway.
    eng::Handle<StartPanel> self(this);
    languageChange_ = EventManager::Instance(world())->Register(
        UConst::Event_LanguageChanage, NBEvent::EventHandler(this, [self](const std::any&, const NBEvent::Event&) {
            if (StartPanel* p = self.get(); p && p->IsShow()) p->OnLanguageChange();
        }));
}

void StartPanel::BtnEvent() {
    PanelUtil::OnClick(playBtn, this, &StartPanel::OnPlayBtnPress);
    PanelUtil::OnClick(levelBtn, this, &StartPanel::OnLevelBtnPress);
    PanelUtil::OnClick(ageBtn, this, &StartPanel::OnAgeBtnPress);
    PanelUtil::OnClick(infoBtn, this, &StartPanel::OnInfoBtnPress);
    BasePanelUI::BtnEvent();
}

void StartPanel::OnPlayBtnPress() {
    PanelUtil::PlayButtonSound(world());
    GameCtrl& gc = *GameCtrl::Instance(world());
    const int max = gc.CurMaxLevelId();
    const int n = int(gc.LevelDatas().size());
    // Picks the level after the highest one reached, held at the last level. With 20 levels, a
    // maximum of 0 gives 1, 12 gives 13, and 20 gives 20 again.
    const int id = max < n ? max + 1 : max;
    if (gc.GetLevelData(id)) {
        // Hiding waits for the callback, so the title screen stays up until the play panel is
        // there. The panel is held by handle because it may be gone by then; the world is a plain
        // pointer and has to outlive the load.
        gc.LoadLevel(id, [self = eng::Handle<StartPanel>(this), w = &world()] {
            GameCtrl::Instance(*w)->ShowPlayPanel(EPanelType::Start);
            if (StartPanel* p = self.get()) p->Hide();
        });
        return;
    }
    // Reached when the chosen id has no level data, for instance id 0 with an empty level list;
    // the player then gets the level list instead.
    if (LevelPanel* level = gc.levelPanel.get()) level->Show();
    Hide();
}

void StartPanel::OnLevelBtnPress() {
    PanelUtil::PlayButtonSound(world());
    if (LevelPanel* level = GameCtrl::Instance(world())->levelPanel.get()) level->Show();
    Hide();
}

void StartPanel::OnAgeBtnPress() {
    eng::Platform::openUrl(AgeNoticeUrl());
    PanelUtil::PlayButtonSound(world());
}

void StartPanel::OnInfoBtnPress() {
    PanelUtil::PlayButtonSound(world());
    // The title screen stays shown under the settings box, so Update needs the covering check to
    // leave Esc to that box.
    if (SettingPanel* settings = GameCtrl::Instance(world())->settingPanel.get()) settings->Show();
}

void StartPanel::Show() {
    BasePanelUI::Show();
    if (Character* c = GameCtrl::Instance(world())->curCharacter.get()) {
        // Scale and position are set before activation, so the character doesn't appear for a
        // moment at the place and size it had before.
        c->transform().setLocalScale(glm::vec3(2.0f));
        c->transform().setLocalPosition(uiUnitPos);
        c->gameObject().SetActive(true);
    }
    UpdateGameTitleImage();
    if (eng::GameObject* tiles = uiTileMap.get()) tiles->SetActive(true);
    // Switched both ways on each showing and not just turned off, so the button follows the
    // channel.
    if (eng::UIButton* age = ageBtn.get()) age->gameObject().SetActive(!storeChannel(Main::Instance(world())->channelType));
}

void StartPanel::Hide() {
    BasePanelUI::Hide();
    // Only the tile map is put away; the character that Show placed and enlarged is left as it is.
    if (eng::GameObject* tiles = uiTileMap.get()) tiles->SetActive(false);
}

void StartPanel::UpdateGameTitleImage() {
    const SystemLanguage language = Localization::Instance(world())->curLanguage;
    const bool cn = language == SystemLanguage::Chinese;
    const bool en = language == SystemLanguage::English;
    // At most one picture is active, since the language equals one of the two values or neither.
    // For any language other than these two, both pictures go off and the text title comes on.
    if (eng::UIImage* i = gameTitleCN.get()) i->gameObject().SetActive(cn);
    if (eng::UIImage* i = gameTitleEN.get()) i->gameObject().SetActive(en);
    // Traditional Chinese has no picture: the text title stands in.
    if (eng::UIText* t = gameTitleText.get()) {
        t->gameObject().SetActive(!cn && !en);
        // Set even while the label is hidden, so its text already matches the language.
        t->text = Localization::Instance(world())->GetString("UI_GameTitle");
    }
}

void StartPanel::OnLanguageChange() { UpdateGameTitleImage(); }

void StartPanel::Update() {
    // The key is tested last, after the checks that the panel is shown and was not covered.
    if (!IsShow() || escapeBlocked_ || !ControlKeys::Back(engine())) return;
    // Desktop: Esc on the title screen asks whether to quit.
    const Localization& loc = *Localization::Instance(world());
    // Only the first button carries an action; the cancel button gets an empty one.
    UIManager::Instance(world())->ShowTwoBtnBox(loc.GetString("UI_QuitConfirm"), loc.GetString("UI_Quit"),
                                         loc.GetString("UI_Cancel"), [] { eng::Platform::quit(); }, {});
}

// Because the flag is taken at the end of the frame, the Esc that closes the settings box doesn't
// also bring up the quit question.
void StartPanel::LateUpdate() { escapeBlocked_ = PanelUtil::ShownPanelAbove(*this); }

TRICKDOOR_REFLECT(StartPanel) {
    t.base<BasePanelUI>();
    t.field("uiTileMap", &StartPanel::uiTileMap);
    t.field("uiUnitPos", &StartPanel::uiUnitPos);
    t.field("playBtn", &StartPanel::playBtn);
    t.field("levelBtn", &StartPanel::levelBtn);
    t.field("ageBtn", &StartPanel::ageBtn);
    t.field("infoBtn", &StartPanel::infoBtn);
    t.field("playBtnText", &StartPanel::playBtnText);
    t.field("levelBtnText", &StartPanel::levelBtnText);
    t.field("versionText", &StartPanel::versionText);
    t.field("gameTitleCN", &StartPanel::gameTitleCN);
    t.field("gameTitleEN", &StartPanel::gameTitleEN);
    t.field("gameTitleText", &StartPanel::gameTitleText);
    t.operation("OnPlayBtnPress", &StartPanel::OnPlayBtnPress);
    t.operation("OnLevelBtnPress", &StartPanel::OnLevelBtnPress);
    t.operation("UpdateGameTitleImage", &StartPanel::UpdateGameTitleImage);
    t.operation("OnLanguageChange", &StartPanel::OnLanguageChange);
}

}  // namespace game

namespace game {
// Starting play is the default action of the title screen; the result is null if no play button is
// set.
eng::UIButton* StartPanel::MainButton() { return playBtn.get(); }
}  // namespace game
