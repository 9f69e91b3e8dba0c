#include "game/ui/catalogue/CataloguePanel.h"
#include "engine/host/EngineContext.h"

#include "engine/io/Log.h"
#include "engine/reflect/Reflect.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Loader.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIButton.h"
#include "game/core/Main.h"
#include "game/ui/catalogue/NuboGameButton.h"
#include "game/ui/panels/PanelUtil.h"

namespace game {

void CataloguePanel::BtnEvent() {
    BasePanelUI::BtnEvent();
    PanelUtil::OnClick(rateBtn, this, &CataloguePanel::OnRateBtnPress);
}

void CataloguePanel::Show() {
    if (!created_) CreateItems();
    BasePanelUI::Show();
}

void CataloguePanel::OnRateBtnPress() { Main::Instance(world())->OpenCurGameOnMarket(false); }

void CataloguePanel::CreateItems() {
    created_ = true;
    Main& main = *Main::Instance(world());
    eng::RectTransform* parent = grid.get();
    std::vector<EGameType> titles;
    for (const NuboGameData& record : main.nuboGameDataList)
        if (record.gameType != main.gameType) titles.push_back(record.gameType);
    const int columns = columnCount > 0 ? columnCount : 1;
    const int rows = (int(titles.size()) + columns - 1) / columns;
    for (size_t i = 0; i < titles.size(); ++i) {
        eng::GameObject* copy = engine().loader.instantiate(itemPrefab, parent ? &parent->transform() : nullptr);
        NuboGameItem* item = copy ? copy->GetComponent<NuboGameItem>() : nullptr;
        if (!item) {
            engine().log.error("CataloguePanel: " + itemPrefab + " has no NuboGameItem");
            return;
        }
        // The tile picks its record when it is switched on, so its title is set first.
        item->adType = titles[i];
        if (auto* rect = copy->GetComponent<eng::RectTransform>()) {
            const int col = int(i) % columns, row = int(i) / columns;
            rect->anchorMin = rect->anchorMax = glm::vec2(0.5f);
            rect->anchoredPosition =
                glm::vec2((col - (columns - 1) * 0.5f) * cellSize.x, ((rows - 1) * 0.5f - row) * cellSize.y);
        }
        copy->SetActive(true);
        items.emplace_back(item);
    }
}

TRICKDOOR_REFLECT(CataloguePanel) {
    t.base<BasePanelUI>();
    t.field("grid", &CataloguePanel::grid);
    t.field("itemPrefab", &CataloguePanel::itemPrefab);
    t.field("columnCount", &CataloguePanel::columnCount);
    t.field("cellSize", &CataloguePanel::cellSize);
    t.field("rateBtn", &CataloguePanel::rateBtn);
    t.operation("OnRateBtnPress", &CataloguePanel::OnRateBtnPress);
}

}  // namespace game
