#include <string>
#include "engine/host/EngineContext.h"
#include <vector>

#include "engine/input/Input.h"
#include "engine/reflect/Reflect.h"
#include "game/ui/framework/BasePanelUI.h"
#include "tests/game/ui/framework/UIFrameworkFixture.h"

namespace game::test {

// A panel that counts its own Hide, so the close button's route through the virtual table shows.
class CountingPanel : public BasePanelUI {
public:
    int ownHides = 0;
    void Hide() override {
        ++ownHides;
        BasePanelUI::Hide();
    }
};

}  // namespace game::test

namespace game::test {
// Declaring the base lets the reflection system treat the test panel as a BasePanelUI as well.
TRICKDOOR_REFLECT_NAMED(CountingPanel, "TestCountingPanel") { t.base<BasePanelUI>(); }
}  // namespace game::test

namespace game::test {
namespace {

class PanelTest : public UIFrameworkFixture {
protected:
    // Holder with a content root and a close button inside it.
    CountingPanel* makePanel(const char* name) {
        eng::GameObject* holder = eng::GameObject::Create(name, canvasObject->transform());
        holder->AddComponent<eng::RectTransform>();
        eng::GameObject* root = eng::GameObject::Create("Root", holder->transform());
        root->AddComponent<eng::RectTransform>();
        root->SetActive(false);
        eng::GameObject* close = eng::GameObject::Create("Close", root->transform());
        close->AddComponent<eng::RectTransform>();
        auto* panel = holder->AddComponent<CountingPanel>();
        panel->rootRect = root->GetComponent<eng::RectTransform>();
        panel->closeBtn = close->AddComponent<eng::UIButton>();
        return panel;
    }
};

TEST_F(PanelTest, ShowAndHideSwitchTheContentRootAndTheHideCallbackRunsOnEveryHide) {
    CountingPanel* panel = makePanel("Panel");
    frame();
    int hidden = 0;
    panel->Show([&] { ++hidden; });
    EXPECT_TRUE(panel->IsShow());
    EXPECT_TRUE(panel->rootRect->gameObject().activeSelf());
    panel->Hide();
    // Hiding a panel that is already hidden still runs the callback, hence the count of 2 below.
    panel->Hide();
    EXPECT_FALSE(panel->IsShow());
    EXPECT_EQ(hidden, 2);  // the callback is not cleared by hiding

    panel->Show(nullptr);  // an empty callback replaces the old one
    panel->Hide();
    EXPECT_EQ(hidden, 2);
}

TEST_F(PanelTest, HideCallbacksCombineAndRunInOrder) {
    CountingPanel* panel = makePanel("Panel");
    std::vector<std::string> order;
    BtnEventCallBack both = [&] { order.push_back("first"); };
    // The += appends to the callback already held, and the two run in the order they were added.
    both += [&] { order.push_back("second"); };
    panel->Show(both);
    panel->Hide();
    EXPECT_EQ(order, (std::vector<std::string>{"first", "second"}));
}

TEST_F(PanelTest, CloseButtonRunsThePanelsOwnHide) {
    CountingPanel* panel = makePanel("Panel");
    frame();  // start: Init wires the close button once
    panel->Show();
    panel->closeBtn->Press();
    // A count of 1 shows two things: the button reached the override, not just the base Hide, and
    // it was connected once.
    EXPECT_EQ(panel->ownHides, 1);
    EXPECT_FALSE(panel->IsShow());
}

TEST_F(PanelTest, OnCloseRemovesThePanelWithoutItsHideCallback) {
    CountingPanel* panel = makePanel("Panel");
    // The handle turns false once the panel is destroyed, where a plain pointer would dangle.
    eng::Handle<CountingPanel> handle(panel);
    int hidden = 0;
    panel->Show([&] { ++hidden; });
    panel->OnClose();
    // The removal is checked after a frame has run, not straight after OnClose.
    frame();
    EXPECT_FALSE(handle);
    EXPECT_EQ(hidden, 0);
}

TEST_F(PanelTest, SetAsFirstAndLastReorderTheHolders) {
    CountingPanel* a = makePanel("A");
    CountingPanel* b = makePanel("B");
    // B was created after A and so stands behind it in the sibling order; moving it first has to
    // reverse that.
    b->SetAsFirst();
    EXPECT_LT(b->transform().siblingIndex(), a->transform().siblingIndex());
    b->SetAsLast();
    EXPECT_GT(b->transform().siblingIndex(), a->transform().siblingIndex());
}

TEST_F(PanelTest, EscapeHidesOnlyTheTopMostPanelThatAsksForIt) {
    CountingPanel* lower = makePanel("Lower");
    CountingPanel* upper = makePanel("Upper");
    CountingPanel* playing = makePanel("Play");  // shown on top, but Esc does not close it
    lower->closeOnEscape = upper->closeOnEscape = true;
    frame();
    lower->Show();
    upper->Show();
    playing->Show();
    engine().input.injectKeyDown(eng::Key::Escape);
    frame();
    engine().input.injectKeyUp(eng::Key::Escape);
    EXPECT_FALSE(upper->IsShow());
    EXPECT_TRUE(lower->IsShow());
    EXPECT_TRUE(playing->IsShow());
}

}  // namespace
}  // namespace game::test
