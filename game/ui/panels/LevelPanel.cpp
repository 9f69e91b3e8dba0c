#include "game/ui/panels/LevelPanel.h"

#include "engine/host/EngineContext.h"
#include "game/player/ControlKeys.h"
#include "engine/input/Input.h"
#include "engine/io/Log.h"
#include "engine/reflect/Reflect.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIText.h"
#include "engine/ui/UiTweens.h"
#include "game/core/GameCtrl.h"
#include "game/core/Main.h"
#include "game/services/Util.h"
#include "game/ui/localization/Localization.h"
#include "game/ui/panels/PanelUtil.h"
#include "game/ui/panels/StartPanel.h"

namespace game {

void LevelPanel::Show() {
    // The grids and the page count must exist before ShowLevelItem fills and uses them.
    InitLevelPanel();
    BasePanelUI::Show();
    ShowLevelItem();
    if (eng::UIButton* star = starBtn.get(); star && Main::Instance(world())->channelType == EChannelType::Game4399)
        star->gameObject().SetActive(false);
}

void LevelPanel::InitLevelPanel() {
    if (isInit) return;
    isInit = true;
    engine().log.info("关卡界面初始化");
    totalLevelCount = int(GameCtrl::Instance(world())->LevelDatas().size());
    totalPageCount = (totalLevelCount + PageLevelCount - 1) / PageLevelCount;
    InitLevelItemRootDefaultPos();
    InitLevelItemList();
}

void LevelPanel::InitLevelItemRootDefaultPos() {
    curShowGridId = 1;
    if (eng::RectTransform* g = grid1Tsf.get()) g->anchoredPosition = glm::vec2(0);
    if (eng::RectTransform* g = grid2Tsf.get(); g && rightPos.get()) g->anchoredPosition = rightPos->anchoredPosition;
    SetGridShown(grid1Tsf.get(), true, false);
    SetGridShown(grid2Tsf.get(), false, false);
}

// Clicks are switched at once even when the alpha fades, so a grid on its way out can no longer
// start a level. A grid without a canvas group is left as it is.
void LevelPanel::SetGridShown(eng::RectTransform* grid, bool shown, bool fade) {
    if (!grid) return;
    eng::CanvasGroup* group = grid->GetComponent<eng::CanvasGroup>();
    if (!group) return;
    group->interactable = shown;
    group->blocksRaycasts = shown;
    const float alpha = shown ? 1.0f : 0.0f;
    if (!fade) {
        group->alpha = alpha;
        return;
    }
    eng::tweenCanvasGroupAlpha(*group, alpha, kSlideSeconds);
}

void LevelPanel::InitLevelItemList() {
    const int columns = columnCount > 0 ? columnCount : PageLevelCount;
    const int rows = (PageLevelCount + columns - 1) / columns;
    auto make = [&](eng::RectTransform* grid, int i) -> LevelPanelItem* {
        LevelPanelItem* item = Util::CreateItem<LevelPanelItem>(engine().loader, levelItemPrefab, grid ? &grid->transform() : nullptr);
        if (!item) {
            engine().log.error("LevelPanel: " + levelItemPrefab + " has no LevelPanelItem");
            return nullptr;
        }
        if (auto* rect = item->GetComponent<eng::RectTransform>()) {
            const int col = i % columns, row = i / columns;
            rect->anchorMin = rect->anchorMax = glm::vec2(0.5f);
            rect->anchoredPosition = glm::vec2((col - (columns - 1) * 0.5f) * cellSize.x, ((rows - 1) * 0.5f - row) * cellSize.y);
        }
        return item;
    };
    for (int i = 0; i < PageLevelCount; ++i) {
        levelItemList1.emplace_back(make(grid1Tsf.get(), i));
        levelItemList2.emplace_back(make(grid2Tsf.get(), i));
    }
    if (eng::GameObject* t = levelItemTemplate.get()) t->SetActive(false);
}

void LevelPanel::Init() { BasePanelUI::Init(); }

void LevelPanel::BtnEvent() {
    // OnClick adds to the listeners already there, so running this twice would turn two pages per
    // press.
    BasePanelUI::BtnEvent();
    PanelUtil::OnClick(backBtn, this, &LevelPanel::OnBackBtnPress);
    PanelUtil::OnClick(leftBtn, this, &LevelPanel::OnLeftBtnPress);
    PanelUtil::OnClick(rightBtn, this, &LevelPanel::OnRightBtnPress);
    PanelUtil::OnClick(starBtn, this, &LevelPanel::OnStarBtnPress);
}

void LevelPanel::ShowLevelItem() {
    engine().log.info("cur max level id : " + std::to_string(GameCtrl::Instance(world())->CurMaxLevelId()));
    pageIndex = GetPageIndex();
    UpdateCurShowLevelItem();
}

int LevelPanel::GetPageIndex() const {
    const int max = GameCtrl::Instance(world())->CurMaxLevelId();
    for (int p = 0; p < 10; ++p) {
        if (PageLevelCount * p < max && max <= PageLevelCount * p + PageLevelCount) {
            engine().log.info("page ： " + std::to_string(p));
            return p;
        }
        engine().log.info(std::to_string(p));
    }
    return 0;
}

void LevelPanel::UpdateCurShowLevelItem() {
    const auto& list = curShowGridId == 2 ? levelItemList2 : levelItemList1;
    for (int i = 0; i < PageLevelCount && i < int(list.size()); ++i)
        if (LevelPanelItem* item = list[size_t(i)].get()) item->Init(pageIndex * PageLevelCount + i + 1);
    if (eng::UIText* text = levelIdText.get())
        text->text = Localization::Format(engine().log, "{0}-{1}", {std::to_string(pageIndex * PageLevelCount + 1),
                                                      std::to_string(pageIndex * PageLevelCount + PageLevelCount)});
    UpdateLeftRightBtn();
}

// Hides an arrow at its end of the range. This is separate from EnableLeftRightBtn, which leaves
// the arrows visible but blocks presses during a slide.
void LevelPanel::UpdateLeftRightBtn() {
    if (eng::UIButton* b = leftBtn.get()) b->gameObject().SetActive(pageIndex > 0);
    if (eng::UIButton* b = rightBtn.get()) b->gameObject().SetActive(pageIndex < totalPageCount - 1);
}

void LevelPanel::EnableLeftRightBtn(bool btnEnable) {
    if (eng::UIButton* b = leftBtn.get()) b->interactable = btnEnable;
    if (eng::UIButton* b = rightBtn.get()) b->interactable = btnEnable;
}

// The arrows stay blocked until the outgoing grid arrives, so a second turn by button cannot start
// while both grids are moving.
void LevelPanel::Slide(float outX, const eng::Handle<eng::RectTransform>& parking) {
    EnableLeftRightBtn(false);
    if (eng::RectTransform* out = CurShowTsf()) {
        // The tween may outlast the panel, so the callback holds a handle and not a bare pointer.
        PanelUtil::SlideXTo(*out, outX, kSlideSeconds, false).onComplete([self = eng::Handle<LevelPanel>(this)] {
            if (LevelPanel* p = self.get()) p->EnableLeftRightBtn(true);
        });
    } else {
        // With no outgoing grid there is no tween to unblock the arrows later.
        EnableLeftRightBtn(true);
    }
    SetGridShown(CurShowTsf(), false, true);
    if (eng::RectTransform* in = NotShowGridTsf()) {
        // The incoming grid may have left on the other side last time, so it is first put where
        // this turn needs it to enter.
        if (eng::RectTransform* park = parking.get()) in->anchoredPosition = park->anchoredPosition;
        PanelUtil::SlideXTo(*in, 0.0f, kSlideSeconds, false);
        SetGridShown(in, true, true);
    }
    // Comes last because CurShowTsf and NotShowGridTsf above choose by this id.
    curShowGridId = curShowGridId == 1 ? 2 : 1;
}

// Must not be called on the last page: the page number is not limited here, and the hidden right
// arrow is what stops the player. PreviousPage relies on the left arrow in the same way on page 0.
void LevelPanel::NextPage() {
    Slide(-kSlideDistance, rightPos);
    pageIndex += 1;
    UpdateCurShowLevelItem();
}

void LevelPanel::PreviousPage() {
    Slide(kSlideDistance, leftPos);
    pageIndex -= 1;
    UpdateCurShowLevelItem();
}

eng::RectTransform* LevelPanel::CurShowTsf() const { return curShowGridId == 1 ? grid1Tsf.get() : grid2Tsf.get(); }
eng::RectTransform* LevelPanel::NotShowGridTsf() const { return curShowGridId == 1 ? grid2Tsf.get() : grid1Tsf.get(); }

void LevelPanel::OnBackBtnPress() {
    PanelUtil::PlayButtonSound(world());
    engine().log.info("back btn press");
    if (StartPanel* start = GameCtrl::Instance(world())->startPanel.get()) start->Show();
    Hide();
}

void LevelPanel::OnLeftBtnPress() {
    PanelUtil::PlayButtonSound(world());
    engine().log.info("left btn press");
    PreviousPage();
}

void LevelPanel::OnRightBtnPress() {
    PanelUtil::PlayButtonSound(world());
    engine().log.info("right btn press");
    NextPage();
}

void LevelPanel::OnStarBtnPress() {
    // No button sound here: the catalogue (or the store page) opens straight away.
    if (BasePanelUI* catalogue = cataloguePanel.get()) {
        catalogue->Show();
        return;
    }
    Main& main = *Main::Instance(world());
    main.OpenGameOnMarket(main.GetCurNuboGameData(), false);
}

void LevelPanel::Update() {
    if (!IsShow() || escapeBlocked_) return;
    // Desktop: Esc goes back to the title screen; the arrow keys turn the pages like the buttons.
    auto usable = [](const eng::Handle<eng::UIButton>& b) { return b.get() && b->IsInteractable(); };
    if (ControlKeys::Back(engine())) OnBackBtnPress();
    else if (engine().input.getKeyDown(eng::Key::Left) && usable(leftBtn)) OnLeftBtnPress();
    else if (engine().input.getKeyDown(eng::Key::Right) && usable(rightBtn)) OnRightBtnPress();
}

// Taken after the updates and used in the next frame. A dialog that closes on Esc during this
// frame's updates therefore still counts as above, and the same key press does not also leave the
// level select.
void LevelPanel::LateUpdate() { escapeBlocked_ = PanelUtil::ShownPanelAbove(*this); }

TRICKDOOR_REFLECT(LevelPanel) {
    t.base<BasePanelUI>();
    t.field("backBtn", &LevelPanel::backBtn);
    t.field("leftBtn", &LevelPanel::leftBtn);
    t.field("rightBtn", &LevelPanel::rightBtn);
    t.field("starBtn", &LevelPanel::starBtn);
    t.field("levelIdText", &LevelPanel::levelIdText);
    t.field("leftPos", &LevelPanel::leftPos);
    t.field("rightPos", &LevelPanel::rightPos);
    t.field("grid1Tsf", &LevelPanel::grid1Tsf);
    t.field("grid2Tsf", &LevelPanel::grid2Tsf);
    t.field("curShowGridId", &LevelPanel::curShowGridId);
    t.field("levelItemTemplate", &LevelPanel::levelItemTemplate);
    t.field("cataloguePanel", &LevelPanel::cataloguePanel);
    t.field("levelItemPrefab", &LevelPanel::levelItemPrefab);
    t.field("cellSize", &LevelPanel::cellSize);
    t.field("columnCount", &LevelPanel::columnCount);
    t.operation("NextPage", &LevelPanel::NextPage);
    t.operation("PreviousPage", &LevelPanel::PreviousPage);
    t.operation("OnBackBtnPress", &LevelPanel::OnBackBtnPress);
}

}  // namespace game
