#include "game/ui/catalogue/CuruePanel.h"

#include <random>

#include "engine/host/EngineContext.h"
#include "engine/input/Input.h"
#include "engine/input/Key.h"
#include "engine/io/Log.h"
#include "engine/reflect/Reflect.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIText.h"
#include "game/services/Util.h"

namespace game {

void CurueItem::Init(int index, float height, glm::vec4 color) {
    if (eng::UIText* t = indexText.get()) t->text = std::to_string(index);
    if (eng::UIImage* image = barImage.get()) {
        if (auto* rect = image->GetComponent<eng::RectTransform>()) rect->sizeDelta.y = height;
        image->color = color;
    }
}

void CuruePanel::Start() {
    BasePanelUI::Start();
    FillValues(1, 9);
    CreateItems();
}

void CuruePanel::Update() {
    if (!engine().input.getKeyDown(eng::Key::U)) return;
    FillValues(0, 1);
    UpdateItems();
}

void CuruePanel::FillValues(int low, int high) {
    struct Random {
        std::mt19937 engine{std::random_device{}()};
    };
    std::uniform_int_distribution<int> noise(low, high);
    valueList.clear();
    for (int k = 0; k < kValueCount; ++k) valueList.push_back(float(k + noise(engine().local<Random>().engine)));
}

void CuruePanel::CreateItems() {
    eng::RectTransform* parent = grid.get();
    for (size_t i = 0; i < valueList.size(); ++i) {
        CurueItem* item = Util::CreateItem<CurueItem>(engine().loader, itemObj, parent ? &parent->transform() : nullptr);
        if (!item) {
            engine().log.error("CuruePanel: " + itemObj + " has no CurueItem");
            return;
        }
        Place(*item, int(i));
        item->Init(int(i) + 1, times * valueList[i], barColor);
        itemList.emplace_back(item);
    }
}

void CuruePanel::UpdateItems() {
    if (itemList.size() != valueList.size()) return;
    for (size_t i = 0; i < itemList.size(); ++i)
        if (CurueItem* item = itemList[i].get()) item->Init(int(i) + 1, times * valueList[i], barColor);
}

// Stands in for a grid layout: equal cells side by side, each bar on the grid's bottom edge.
void CuruePanel::Place(CurueItem& item, int index) {
    auto* rect = item.GetComponent<eng::RectTransform>();
    const eng::RectTransform* parent = grid.get();
    if (!rect || !parent) return;
    const float cell = parent->sizeDelta.x / float(kValueCount);
    rect->anchorMin = rect->anchorMax = glm::vec2(0.0f, 0.0f);
    rect->pivot = glm::vec2(0.5f, 0.0f);
    rect->anchoredPosition = glm::vec2(cell * (float(index) + 0.5f), 0.0f);
    rect->sizeDelta.x = cell;
}

TRICKDOOR_REFLECT(CurueItem) {
    t.field("barImage", &CurueItem::barImage);
    t.field("indexText", &CurueItem::indexText);
}

TRICKDOOR_REFLECT(CuruePanel) {
    t.base<BasePanelUI>();
    t.field("times", &CuruePanel::times);
    t.field("barColor", &CuruePanel::barColor);
    t.field("grid", &CuruePanel::grid);
    t.field("itemObj", &CuruePanel::itemObj);
}

}  // namespace game
