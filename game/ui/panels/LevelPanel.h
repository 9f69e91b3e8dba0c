#pragma once
// The level select: pages of ten level buttons on two grids that take turns sliding in.
#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "engine/scene/Handle.h"
#include "engine/tween/Tween.h"
#include "game/ui/framework/BasePanelUI.h"
#include "game/ui/panels/LevelPanelItem.h"

namespace eng {
class GameObject;
class RectTransform;
class UIButton;
class UIText;
}  // namespace eng

namespace game {

class LevelPanel : public BasePanelUI {
public:
    static constexpr int PageLevelCount = 10;
    static constexpr float kSlideDistance = 1334;  // anchored x a page slides out to
    static constexpr float kSlideSeconds = 0.5f;

    eng::Handle<eng::UIButton> backBtn, leftBtn, rightBtn, starBtn;
    // The studio catalogue the star opens; without one the star opens this game's store page.
    eng::Handle<BasePanelUI> cataloguePanel;
    eng::Handle<eng::UIText> levelIdText;
    eng::Handle<eng::RectTransform> leftPos, rightPos;    // parking places beside the visible area
    eng::Handle<eng::RectTransform> grid1Tsf, grid2Tsf;  // one on show, the other off screen
    int curShowGridId = 1;
    eng::Handle<eng::GameObject> levelItemTemplate;  // hidden once the grids are built
    // The resource the template was made from; the grids' buttons are made from it.
    std::string levelItemPrefab = "Prefab/UI/LevelPanelItem";
    glm::vec2 cellSize{260, 250};  // spacing of the buttons on a grid
    int columnCount = 5;
    std::vector<eng::Handle<LevelPanelItem>> levelItemList1, levelItemList2;
    int pageIndex = 0;
    int totalLevelCount = 0;
    int totalPageCount = 0;
    bool isInit = false;

    void Show() override;
    void Init() override;
    void BtnEvent() override;
    void Update() override;
    void LateUpdate() override;

    void InitLevelPanel();
    void InitLevelItemRootDefaultPos();
    void InitLevelItemList();
    void ShowLevelItem();
    int GetPageIndex() const;
    void UpdateCurShowLevelItem();
    void UpdateLeftRightBtn();
    void EnableLeftRightBtn(bool btnEnable);
    void NextPage();
    void PreviousPage();
    eng::RectTransform* CurShowTsf() const;
    eng::RectTransform* NotShowGridTsf() const;

    void OnBackBtnPress();
    void OnLeftBtnPress();
    void OnRightBtnPress();
    void OnStarBtnPress();

private:
    // Slides the grid on show out to `outX` and the other one in from `parking`.
    void Slide(float outX, const eng::Handle<eng::RectTransform>& parking);
    // The canvas has no clipping, and a grid parked 1334 units off centre still reaches into a wide
    // screen: a grid's canvas group fades it out and lets clicks through while it is not on show.
    static void SetGridShown(eng::RectTransform* grid, bool shown, bool fade);
    bool escapeBlocked_ = false;
};

}  // namespace game
