#include "game/ui/panels/PlayPanel.h"

#include "engine/host/EngineContext.h"
#include "game/player/ControlKeys.h"
#include "engine/io/Log.h"
#include "engine/reflect/Reflect.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIText.h"
#include "game/core/GameCtrl.h"
#include "game/ui/localization/Localization.h"
#include "game/ui/panels/PanelUtil.h"
#include "game/ui/panels/PausePanel.h"
#include "game/ui/panels/TipPanel.h"

namespace game {

glm::vec3 PlayPanel::ControlPosition(const ButtonPress& button) {
    // The pivot is two-dimensional, so z is filled with 0.
    if (const auto* rect = button.GetComponent<eng::RectTransform>()) return glm::vec3(rect->pivotPosition(), 0.0f);
    return button.transform().position();
}

// For a missing button or one without a RectTransform, captured stays false, which sends MoveTo to
// the plain position instead.
PlayPanel::Place PlayPanel::CapturePlace(const eng::Handle<ButtonPress>& button) {
    Place p;
    if (const ButtonPress* b = button.get())
        if (const auto* rect = b->GetComponent<eng::RectTransform>())
            p = Place{true, rect->anchorMin, rect->anchorMax, rect->pivot, rect->anchoredPosition};
    return p;
}

// Puts a button in a place by the best means at hand: the full captured layout, else the pivot
// position for a UI element, else the world position. The place usually belongs to another button,
// so callers pass the place and the position of the same home together.
void PlayPanel::MoveTo(const eng::Handle<ButtonPress>& button, const Place& place, glm::vec3 position) {
    ButtonPress* b = button.get();
    if (!b) return;
    auto* rect = b->GetComponent<eng::RectTransform>();
    if (rect && place.captured) {
        // Anchors and pivot move along with the offset, since anchoredPosition only has meaning
        // relative to them. A button given just the offset of another would land elsewhere if
        // their anchors differ.
        rect->anchorMin = place.anchorMin;
        rect->anchorMax = place.anchorMax;
        rect->pivot = place.pivot;
        rect->anchoredPosition = place.anchoredPosition;
    } else if (rect) {
        rect->setPivotPosition(glm::vec2(position));
    } else {
        b->transform().setPosition(position);
    }
}

namespace {
// An unset button keeps the value passed in, so its stored position doesn't change.
glm::vec3 homeOf(const eng::Handle<ButtonPress>& button, glm::vec3 fallback) {
    const ButtonPress* b = button.get();
    return b ? PlayPanel::ControlPosition(*b) : fallback;
}
}  // namespace

void PlayPanel::Init() {
    // The buttons must still stand in their own places here, as whatever is captured now is what
    // ResetCrlBtn returns them to.
    leftBtnPos = homeOf(leftBtn, leftBtnPos);
    rightBtnPos = homeOf(rightBtn, rightBtnPos);
    jumpBtnPos = homeOf(jumpBtn, jumpBtnPos);
    leftPlace_ = CapturePlace(leftBtn);
    rightPlace_ = CapturePlace(rightBtn);
    jumpPlace_ = CapturePlace(jumpBtn);
    BasePanelUI::Init();
}

void PlayPanel::BtnEvent() {
    BasePanelUI::BtnEvent();
    PanelUtil::OnClick(tipBtn, this, &PlayPanel::OnTipBtnPress);
    PanelUtil::OnClick(pauseBtn, this, &PlayPanel::OnPauseBtnPress);
}

void PlayPanel::OnTipBtnPress() {
    engine().log.info("on tip btn press");
    PanelUtil::PlayButtonSound(world());
    if (TipPanel* tip = GameCtrl::Instance(world())->tipPanel.get()) tip->Show();
}

void PlayPanel::OnPauseBtnPress() {
    engine().log.info("on pause btn press");
    PanelUtil::PlayButtonSound(world());
    if (PausePanel* pause = GameCtrl::Instance(world())->pausePanel.get()) pause->Show();
}

void PlayPanel::Show() {
    BasePanelUI::Show();
    if (eng::UIText* label = levelText.get())
        label->text = Localization::Instance(world())->GetFormatString("UI_Level", {std::to_string(GameCtrl::Instance(world())->CurLevelId())});
}

void PlayPanel::Hide() {
    BasePanelUI::Hide();
    // A level may have hidden them.
    for (const auto* button : {&leftBtn, &rightBtn, &jumpBtn})
        if (ButtonPress* b = button->get()) b->gameObject().SetActive(true);
}

void PlayPanel::Update() {
    if (!IsShow()) return;
    eng::EngineContext& e = engine();
    // The authoring shortcut owns P where it is on; everywhere else P pauses, as Esc does.
    if (editorShortcut && e.input.getKeyDown(eng::Key::P)) {
        // Returning at once keeps the same press of P from also reaching the pause check below.
        GameCtrl::Instance(world())->GameOver(true);
        return;
    }
    // A window that loses the focus pauses the level: nobody is playing it.
    if (e.input.focusLost()) {
        PausePanel* pause = GameCtrl::Instance(world())->pausePanel.get();
        // The IsShow test keeps a focus loss from pressing pause again on a box that is already
        // up.
        if (pause && !pause->IsShow()) OnPauseBtnPress();
        return;
    }
    // The flag dates from the last LateUpdate. If a dialog closes itself on Esc earlier in this
    // frame, the flag is still true and the same press doesn't pause the game as well.
    if ((ControlKeys::Pause(e) || ControlKeys::Back(e)) && !escapeBlocked_) OnEscape();
}

void PlayPanel::LateUpdate() {
    // Only the hint and the pause box are this panel's to answer; any other dialog over it keeps Esc.
    GameCtrl& gc = *GameCtrl::Instance(world());
    // The panels in the list are the ones OnEscape handles itself, so they don't count as
    // blocking.
    escapeBlocked_ = PanelUtil::ShownPanelAbove(*this, {gc.tipPanel.get(), gc.pausePanel.get()});
}

void PlayPanel::OnEscape() {
    GameCtrl& gc = *GameCtrl::Instance(world());
    // The hint is looked at first, so with hint and pause box both up, one Esc closes the hint and
    // a second one closes the box.
    if (TipPanel* tip = gc.tipPanel.get(); tip && tip->IsShow()) {
        tip->Hide();
        return;
    }
    PausePanel* pause = gc.pausePanel.get();
    if (!pause) return;
    // A box that is already sliding out counts as closed here, so Esc then asks for it to be shown
    // again.
    if (pause->IsShow() && !pause->IsClosing()) pause->OnContinueBtnPress();
    else OnPauseBtnPress();
}

void PlayPanel::SetCrlBtnPosWorng() {
    // Each target is a captured home, not the neighbour's current place, so the order of the three
    // moves doesn't matter and a second call gives the same arrangement.
    MoveTo(leftBtn, jumpPlace_, jumpBtnPos);
    MoveTo(rightBtn, leftPlace_, leftBtnPos);
    MoveTo(jumpBtn, rightPlace_, rightBtnPos);
    // The keys go by place, as a thumb does: the left key presses what stands in the left place.
    if (UnitCtrl* ctrl = unitCtrl.get()) ctrl->SetKeyPlaces(rightBtn, jumpBtn, leftBtn);
}

void PlayPanel::ResetCrlBtn() {
    MoveTo(leftBtn, leftPlace_, leftBtnPos);
    MoveTo(rightBtn, rightPlace_, rightBtnPos);
    MoveTo(jumpBtn, jumpPlace_, jumpBtnPos);
    // Empty handles replace the place mapping handed over by SetCrlBtnPosWorng.
    if (UnitCtrl* ctrl = unitCtrl.get()) ctrl->SetKeyPlaces({}, {}, {});
}

// The home positions and places are not listed, since Init captures them from the buttons.
TRICKDOOR_REFLECT(PlayPanel) {
    t.base<BasePanelUI>();
    t.field("unitCtrl", &PlayPanel::unitCtrl);
    t.field("tipBtn", &PlayPanel::tipBtn);
    t.field("pauseBtn", &PlayPanel::pauseBtn);
    t.field("leftBtn", &PlayPanel::leftBtn);
    t.field("rightBtn", &PlayPanel::rightBtn);
    t.field("jumpBtn", &PlayPanel::jumpBtn);
    t.field("levelText", &PlayPanel::levelText);
    t.field("editorShortcut", &PlayPanel::editorShortcut);
    t.operation("SetCrlBtnPosWorng", &PlayPanel::SetCrlBtnPosWorng);
    t.operation("ResetCrlBtn", &PlayPanel::ResetCrlBtn);
}

}  // namespace game
