#pragma once
// A developer's test panel: a bar chart of 100 random values (value k is k plus a little noise),
// redrawn with fresh noise whenever U is pressed. TRICKDOOR_SHOW_PANEL=CuruePanel opens it.
#include <string>
#include <vector>

#include <glm/vec4.hpp>

#include "engine/scene/Handle.h"
#include "game/ui/framework/BasePanelUI.h"

namespace eng {
class RectTransform;
class UIImage;
class UIText;
}  // namespace eng

namespace game {

// One bar: its picture and its number.
class CurueItem : public eng::Component {
public:
    eng::Handle<eng::UIImage> barImage;
    eng::Handle<eng::UIText> indexText;

    // Shows the number, keeps the bar's width and takes the height and the colour.
    void Init(int index, float height, glm::vec4 color);
};

class CuruePanel : public BasePanelUI {
public:
    static constexpr int kValueCount = 100;

    float times = 1;  // bar height per unit of value
    glm::vec4 barColor{0.3f, 0.6f, 0.9f, 1.0f};
    eng::Handle<eng::RectTransform> grid;  // the bars stand in a row along its bottom edge
    std::string itemObj = "Prefab/UI/CurueItem";  // the bar template
    std::vector<float> valueList;
    std::vector<eng::Handle<CurueItem>> itemList;

    void Start() override;
    void Update() override;

    // Value k = k + a random integer from `low` to `high`.
    void FillValues(int low, int high);
    void CreateItems();
    // Only when there are as many bars as values.
    void UpdateItems();

private:
    void Place(CurueItem& item, int index);
};

}  // namespace game
