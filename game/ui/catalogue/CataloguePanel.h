#pragma once
// The studio's catalogue, opened by the level select's star: a tile with icon, name and
// introduction for each of the studio's other titles (each opens its store page for the channel),
// and a button that opens this game's own store page to rate it.
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/scene/Handle.h"
#include "game/ui/framework/BasePanelUI.h"

namespace eng {
class RectTransform;
class UIButton;
}  // namespace eng

namespace game {

class NuboGameItem;

class CataloguePanel : public BasePanelUI {
public:
    eng::Handle<eng::RectTransform> grid;
    std::string itemPrefab = "Prefab/UI/CatalogueItem";  // a NuboGameItem, its root switched off
    int columnCount = 4;
    glm::vec2 cellSize{400, 330};
    eng::Handle<eng::UIButton> rateBtn;
    std::vector<eng::Handle<NuboGameItem>> items;

    void BtnEvent() override;
    // The first time: one tile per title of the catalogue but the running one, in catalogue order.
    void Show() override;
    void OnRateBtnPress();

private:
    void CreateItems();
    bool created_ = false;
};

}  // namespace game
