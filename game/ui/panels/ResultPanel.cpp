#include "game/ui/panels/ResultPanel.h"

#include "engine/host/EngineContext.h"
#include "engine/io/Log.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/player/Character.h"
#include "engine/reflect/Reflect.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIText.h"
#include "game/core/GameCtrl.h"
#include "game/ui/panels/PanelUtil.h"
#include "game/ui/panels/StartPanel.h"

namespace game {

void ResultPanel::BtnEvent() {
    BasePanelUI::BtnEvent();
    PanelUtil::OnClick(homeBtn, this, &ResultPanel::OnHomeBtnPress);
    PanelUtil::OnClick(nextBtn, this, &ResultPanel::OnNextBtnPress);
    PanelUtil::OnClick(replayBtn, this, &ResultPanel::OnReplayBtnPress);
}

void ResultPanel::Show() {
    BasePanelUI::Show();
    GameCtrl& gc = *GameCtrl::Instance(world());
    gameResult = gc.GameResult();
    eng::UIButton* next = nextBtn.get();
    if (next) next->gameObject().SetActive(gameResult);
    if (gc.CurLevelId() == int(gc.LevelDatas().size())) {
        engine().log.info("已经最后一关，隐藏next按钮");
        if (next) next->gameObject().SetActive(false);
    }
    if (eng::UIText* text = resultText.get()) text->text = gameResult ? "SUCCESS" : "FAILD";
    // The character stands still behind the result: no run on into the key and the door. (Game
    // time keeps running: the interstitial and the panels' own animations own the time scale.)
    if (Character* c = gc.curCharacter.get())
        if (eng::Rigidbody2D* body = c->body2D.get()) {
            body->setVelocity(glm::vec2(0.0f));
            body->simulated = false;
            frozen_.reset(body);
        }
}

void ResultPanel::Hide() {
    BasePanelUI::Hide();
    if (eng::Rigidbody2D* body = frozen_.get()) body->simulated = true;
    // Once cleared, a second Hide without a Show between them leaves the body alone.
    frozen_.reset();
}

eng::UIButton* ResultPanel::MainButton() {
    eng::UIButton* next = nextBtn.get();
    // The active test covers the last level, where Show hides the button even though the result is
    // a win.
    if (gameResult && next && next->gameObject().activeInHierarchy()) return next;
    return replayBtn.get();
}

void ResultPanel::Update() {
    // The instant retry: R as well (Enter and the pad's A press the main button, which is replay).
    if (!IsShow() || gameResult || !engine().input.getKeyDown(eng::Key::R)) return;
    // A panel shown above this one keeps R from restarting the level underneath it.
    if (PanelUtil::ShownPanelAbove(*this)) return;
    eng::UIButton* replay = replayBtn.get();
    // Going through the button gives R the same path as a click; the direct call below keeps R
    // working when no replay button is set.
    if (replay && replay->IsInteractable()) replay->Press();
    else OnReplayBtnPress();
}

void ResultPanel::OnNextBtnPress() {
    PanelUtil::PlayButtonSound(world());
    engine().log.info("on next btn press");
    GameCtrl& gc = *GameCtrl::Instance(world());
    gc.LoadLevel(gc.CurLevelId() + 1, [w = &world()] { GameCtrl::Instance(*w)->ShowPlayPanel(EPanelType::Result); });
}

void ResultPanel::OnReplayBtnPress() {
    PanelUtil::PlayButtonSound(world());
    GameCtrl::Instance(world())->ReplayCurLevel(EPanelType::Result);
    Hide();
    engine().log.info("on replay btn press");
}

void ResultPanel::OnHomeBtnPress() {
    PanelUtil::PlayButtonSound(world());
    engine().log.info("on home btn press");
    GameCtrl& gc = *GameCtrl::Instance(world());
    gc.ReleaseCurLevel();
    if (StartPanel* start = gc.startPanel.get()) start->Show();
    Hide();
}

TRICKDOOR_REFLECT(ResultPanel) {
    t.base<BasePanelUI>();
    t.field("homeBtn", &ResultPanel::homeBtn);
    t.field("nextBtn", &ResultPanel::nextBtn);
    t.field("replayBtn", &ResultPanel::replayBtn);
    t.field("resultText", &ResultPanel::resultText);
    t.operation("OnNextBtnPress", &ResultPanel::OnNextBtnPress);
    t.operation("OnReplayBtnPress", &ResultPanel::OnReplayBtnPress);
    t.operation("OnHomeBtnPress", &ResultPanel::OnHomeBtnPress);
}

}  // namespace game
