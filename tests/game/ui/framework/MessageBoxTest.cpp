#include <string>
#include "engine/host/EngineContext.h"
#include <vector>

#include "engine/input/Input.h"
#include "game/ui/localization/LocalizationText.h"
#include "tests/game/ui/framework/UIFrameworkFixture.h"

namespace game::test {
namespace {

class MessageBoxTest : public UIFrameworkFixture {
protected:
    void SetUp() override {
        UIFrameworkFixture::SetUp();
        ASSERT_NE(box, nullptr);
        frame();  // the box wires its buttons when it starts
    }
    bool cancelShown() const { return box->cancelButton->gameObject().activeSelf(); }
    std::string content() const { return box->contentText->text; }
    std::string okLabel() const { return box->okText->text; }
    std::string cancelLabel() const { return box->cancelText->text; }
    void pressEscape() {
        engine().input.injectKeyDown(eng::Key::Escape);
        frame();
        engine().input.injectKeyUp(eng::Key::Escape);
        frame();
    }
};

TEST_F(MessageBoxTest, OneButtonBoxRunsItsCallbackWhileStillShownThenHides) {
    std::vector<bool> shownDuringCallback;
    ui->ShowOneBtnBox("Saved", "Fine", [&] { shownDuringCallback.push_back(box->IsShow()); });
    EXPECT_TRUE(box->IsShow());
    EXPECT_FALSE(cancelShown());
    EXPECT_EQ(content(), "Saved");
    EXPECT_EQ(okLabel(), "Fine");
    // A language change refreshing every label leaves the ones the box wrote alone.
    for (LocalizationText* label : engine().world.findAll<LocalizationText>()) label->UpdateTextStr();
    EXPECT_EQ(okLabel(), "Fine");

    box->okButton->Press();
    EXPECT_EQ(shownDuringCallback, std::vector<bool>{true});
    EXPECT_FALSE(box->IsShow());
}

TEST_F(MessageBoxTest, EmptyButtonTextKeepsTheLabelsOfTheLastMessage) {
    ui->ShowTwoBtnBox("First", "Yes", "No", {}, {});
    // An empty label means "keep the text", so "Yes" from the first message stays on the button.
    ui->ShowOneBtnBox("Second", "", {});
    EXPECT_EQ(okLabel(), "Yes");
    ui->ShowTwoBtnBox("Third", "", "", {}, {});
    EXPECT_EQ(okLabel(), "Yes");
    EXPECT_EQ(cancelLabel(), "No");
    EXPECT_EQ(content(), "Third");
}

TEST_F(MessageBoxTest, TwoButtonBoxRunsExactlyTheCallbackOfTheButtonPressed) {
    int ok = 0, cancel = 0;
    ui->ShowTwoBtnBox("Quit?", "Quit", "Stay", [&] { ++ok; }, [&] { ++cancel; });
    EXPECT_TRUE(cancelShown());
    EXPECT_EQ(cancelLabel(), "Stay");
    box->cancelButton->Press();
    EXPECT_EQ(ok, 0);
    EXPECT_EQ(cancel, 1);
    EXPECT_FALSE(box->IsShow());

    ui->ShowTwoBtnBox("Quit?", "", "", [&] { ++ok; }, [&] { ++cancel; });
    box->okButton->Press();
    // The counters run on from the first box: ok goes from 0 to 1 while cancel stays at 1.
    EXPECT_EQ(ok, 1);
    EXPECT_EQ(cancel, 1);
}

TEST_F(MessageBoxTest, ASecondRequestReplacesTheFirstOnesCallbacks) {
    std::vector<std::string> ran;
    ui->ShowTwoBtnBox("A", "", "", [&] { ran.push_back("A ok"); }, [&] { ran.push_back("A cancel"); });
    ui->ShowTwoBtnBox("B", "", "", [&] { ran.push_back("B ok"); }, [&] { ran.push_back("B cancel"); });
    box->okButton->Press();
    EXPECT_EQ(ran, std::vector<std::string>{"B ok"});
}

TEST_F(MessageBoxTest, BoxOpenedFromAnOkCallbackIsHiddenByTheHideThatFollows) {
    bool secondOk = false;
    // Pressing OK runs the outer callback, which fills the box with "Two", and then the first
    // press goes on to its hide. The second message is written but never answered.
    ui->ShowOneBtnBox("One", "", [&] { ui->ShowOneBtnBox("Two", "", [&] { secondOk = true; }); });
    box->okButton->Press();
    EXPECT_EQ(content(), "Two");
    EXPECT_FALSE(box->IsShow());
    EXPECT_FALSE(secondOk);
}

TEST_F(MessageBoxTest, TheOkButtonStandsInTheMiddleWhenAlone) {
    auto* rect = box->okButton->GetComponent<eng::RectTransform>();
    ui->ShowTwoBtnBox("Two", "", "", {}, {});
    // The position beside Cancel is read from the box instead of being written here, so the
    // prefab's layout can change without breaking the test.
    const float besideCancel = rect->anchoredPosition.x;
    EXPECT_NE(besideCancel, 0.0f);
    ui->ShowOneBtnBox("One", "", {});
    EXPECT_EQ(rect->anchoredPosition.x, 0.0f);
    ui->ShowTwoBtnBox("Two", "", "", {}, {});
    // Centring must be undone when Cancel comes back, or the two buttons would stand wrongly after
    // any one-button message.
    EXPECT_EQ(rect->anchoredPosition.x, besideCancel);
}

TEST_F(MessageBoxTest, EscapeAnswersCancelOrTheOnlyButton) {
    int ok = 0, cancel = 0;
    ui->ShowTwoBtnBox("Quit?", "", "", [&] { ++ok; }, [&] { ++cancel; });
    pressEscape();
    EXPECT_EQ(cancel, 1);
    EXPECT_EQ(ok, 0);
    EXPECT_FALSE(box->IsShow());

    ui->ShowOneBtnBox("No network", "OK", [&] { ++ok; });
    // With Cancel hidden, Escape falls to the OK button, so ok rises to 1 and cancel keeps its
    // count from the first box.
    pressEscape();
    EXPECT_EQ(ok, 1);
    EXPECT_EQ(cancel, 1);
}

TEST_F(MessageBoxTest, ClickingWithTheMousePressesTheButton) {
    int ok = 0;
    ui->ShowOneBtnBox("Click me", "", [&] { ++ok; });
    frame();
    const eng::UIRect r = box->okButton->GetComponent<eng::RectTransform>()->worldRect();
    const glm::vec2 pixel = canvas->canvasToScreen(r.center());
    engine().input.injectPointerDown(eng::kMousePointer, pixel);
    frame();
    engine().input.injectPointerUp(eng::kMousePointer, pixel);
    frame();
    EXPECT_EQ(ok, 1);
}

}  // namespace
}  // namespace game::test
