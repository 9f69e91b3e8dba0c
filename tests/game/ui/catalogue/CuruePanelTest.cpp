// The test chart: 100 bars of value k + noise, their numbers and heights, fresh noise on U.
#include <gtest/gtest.h>
#include "engine/host/EngineContext.h"

#include "engine/host/Frame.h"
#include "engine/input/Input.h"
#include "engine/scene/Loader.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIText.h"
#include "game/ui/catalogue/CuruePanel.h"
#include "tests/game/ui/framework/UIFrameworkFixture.h"

namespace game::test {
namespace {

class CuruePanelTest : public UIFrameworkFixture {
protected:
    void SetUp() override {
        UIFrameworkFixture::SetUp();
        panel = engine().loader.instantiate("Prefab/UI/CuruePanel")->GetComponent<CuruePanel>();
        ASSERT_NE(panel, nullptr);
        engine().frame.run(0.02f);  // its start makes the bars
    }
    // Every value within k + [low, high], and bar k + 1 showing it.
    void expectBars(int low, int high) {
        ASSERT_EQ(panel->valueList.size(), size_t(CuruePanel::kValueCount));
        ASSERT_EQ(panel->itemList.size(), panel->valueList.size());
        for (int k = 0; k < CuruePanel::kValueCount; ++k) {
            SCOPED_TRACE(k);
            const float v = panel->valueList[size_t(k)];
            EXPECT_GE(v, float(k + low));
            EXPECT_LE(v, float(k + high));
            CurueItem* item = panel->itemList[size_t(k)].get();
            ASSERT_NE(item, nullptr);
            EXPECT_EQ(item->indexText->text, std::to_string(k + 1));
            const auto* bar = item->barImage->GetComponent<eng::RectTransform>();
            EXPECT_FLOAT_EQ(bar->sizeDelta.y, panel->times * v);
            EXPECT_FLOAT_EQ(bar->sizeDelta.x, barWidth);  // the bar keeps its width
            EXPECT_EQ(item->barImage->color, panel->barColor);
        }
    }
    CuruePanel* panel = nullptr;
    float barWidth = 12;  // the template's
};

TEST_F(CuruePanelTest, StartDrawsAHundredBarsAndUDrawsThemAgainWithLessNoise) {
    expectBars(1, 9);
    // Bars stand side by side in order along the grid's bottom.
    const auto* first = panel->itemList[0]->GetComponent<eng::RectTransform>();
    const auto* second = panel->itemList[1]->GetComponent<eng::RectTransform>();
    EXPECT_LT(first->anchoredPosition.x, second->anchoredPosition.x);
    EXPECT_EQ(first->anchoredPosition.y, 0.0f);

    engine().input.injectKeyDown(eng::Key::U);
    engine().frame.run(0.02f);
    engine().input.injectKeyUp(eng::Key::U);
    expectBars(0, 1);
}

TEST_F(CuruePanelTest, BarsAreUpdatedOnlyWhenThereAreAsManyAsValues) {
    const float before = panel->itemList[0]->barImage->GetComponent<eng::RectTransform>()->sizeDelta.y;
    panel->valueList.assign(5, 1000.0f);
    panel->UpdateItems();
    EXPECT_FLOAT_EQ(panel->itemList[0]->barImage->GetComponent<eng::RectTransform>()->sizeDelta.y, before);
}

}  // namespace
}  // namespace game::test
