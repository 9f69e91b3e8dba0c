#include <gtest/gtest.h>
#include "engine/host/EngineContext.h"

#include "engine/host/Platform.h"
#include "engine/scene/Loader.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIText.h"
#include "game/core/UConst.h"
#include "game/ui/layout/UGuiImageShadow.h"
#include "game/ui/privacy/PrivacyHyperText.h"
#include "game/ui/privacy/PrivacyUI.h"
#include "tests/game/ui/framework/UIFrameworkFixture.h"

namespace game::test {
namespace {

class PrivacyUITest : public UIFrameworkFixture {
protected:
    void SetUp() override {
        UIFrameworkFixture::SetUp();
        eng::GameObject* obj = engine().loader.instantiate("Prefab/UI/PrivacyUI", &canvasObject->transform());
        ASSERT_NE(obj, nullptr);
        privacy = obj->GetComponent<PrivacyUI>();
        privacy->textKey.clear();  // the label's own text, set by each test
        frame();
    }
    PrivacyUI* privacy = nullptr;
};

TEST_F(PrivacyUITest, EveryGameNameBecomesTheTitleAndBothTitlesAreLinks) {
    privacy->hyperText->text = "GameName: read 《隐私政策》 and 《用户协议》 before GameName starts.";
    privacy->ShowPrivacyUI("同意", "拒绝", {}, {});
    const std::string shown = privacy->hyperText->text;
    EXPECT_EQ(shown.find("GameName"), std::string::npos);
    // The first title stands at position 0. The last one found must then stand elsewhere, which
    // proves that the second GameName was replaced too and not just the first.
    EXPECT_EQ(shown.find(privacy->GameName()), 0u);
    EXPECT_NE(shown.rfind(privacy->GameName()), 0u);  // the second one too
    EXPECT_EQ(privacy->okText->text, "同意");
    EXPECT_EQ(privacy->cancelText->text, "拒绝");
    EXPECT_TRUE(privacy->IsShow());
    // Registered once at start-up; the two titles in the text have ranges, the others none.
    PrivacyHyperText& text = *privacy->hyperText;
    // An entry exists for each registered phrase, whether or not the text contains it. Only a
    // phrase found in the text gets a range, so entry 2 has none here.
    ASSERT_EQ(text.entries().size(), 6u);
    EXPECT_TRUE(text.linkRange(0).has_value());
    EXPECT_TRUE(text.linkRange(1).has_value());
    EXPECT_FALSE(text.linkRange(2).has_value());
}

TEST_F(PrivacyUITest, TappingTheAgreementOpensItsPageAndTheDialogStays) {
    privacy->hyperText->text = "《隐私政策》《用户协议》";
    privacy->ShowPrivacyUI("", "", {}, {});
    int agreed = 0;
    privacy->OKCallBack = [&] { ++agreed; };
    privacy->hyperText->entries()[1].Callback("《用户协议》");
    EXPECT_EQ(engine().platform.lastOpenedUrl(), UConst::UserAgreementUrl(engine()));
    privacy->hyperText->entries()[0].Callback("《隐私政策》");
    EXPECT_EQ(engine().platform.lastOpenedUrl(), UConst::PrivacyUrl(engine()));
    EXPECT_TRUE(privacy->IsShow());
    EXPECT_EQ(agreed, 0);
}

TEST_F(PrivacyUITest, AgreeRunsTheCallbackBeforeHidingRefuseKeepsItShown) {
    bool shownDuringCallback = false;
    int refused = 0;
    // The callback records whether the dialog is still shown at that moment. Were the dialog
    // hidden first, the flag would stay false.
    privacy->ShowPrivacyUI("", "", [&] { shownDuringCallback = privacy->IsShow(); }, [&] { ++refused; });
    privacy->cancelButton->Press();
    EXPECT_EQ(refused, 1);
    EXPECT_TRUE(privacy->IsShow());
    privacy->okButton->Press();
    EXPECT_TRUE(shownDuringCallback);
    EXPECT_FALSE(privacy->IsShow());
    // Refusing without a callback does nothing visible.
    privacy->ShowPrivacyUI("", "", {}, {});
    privacy->OnRefuse();
    EXPECT_TRUE(privacy->IsShow());
}

// Runs without the fixture, so it creates its own engine context, which must outlive the label. An
// empty phrase or a null callback leaves the list empty, and a phrase given without a colour takes
// the label's colour at the time of the call.
TEST(PrivacyHyperTextTest, EmptyPhrasesAndMissingCallbacksAreNotRegistered) {
    eng::EngineContext ctx;
    auto* text = ctx.world.createObject("T")->AddComponent<PrivacyHyperText>();
    text->color = {1, 0, 0, 1};
    text->OnClick("", [](const std::string&) {});
    text->OnClick("x", nullptr);
    EXPECT_TRUE(text->entries().empty());
    text->OnClick("x", [](const std::string&) {});
    ASSERT_EQ(text->entries().size(), 1u);
    EXPECT_EQ(text->entries()[0].Color, glm::vec4(1, 0, 0, 1));  // the label's own colour
    text->RemoveListeners();
    EXPECT_TRUE(text->entries().empty());
    EXPECT_EQ(text->linkCount(), 0u);
}

TEST_F(PrivacyUITest, ShadowSitsBeneathTheImageFollowsItsMovesButNotItsSize) {
    eng::GameObject* panel = eng::GameObject::Create("Panel", canvasObject->transform());
    panel->AddComponent<eng::RectTransform>();
    eng::GameObject* other = eng::GameObject::Create("Other", panel->transform());
    other->AddComponent<eng::RectTransform>();
    eng::GameObject* img = eng::GameObject::Create("Card", panel->transform());
    auto* rect = img->AddComponent<eng::RectTransform>();
    rect->sizeDelta = {200, 100};
    img->AddComponent<eng::UIImage>()->sprite = "UI/dialog";
    auto* shadow = img->AddComponent<UGuiImageShadow>();
    shadow->offset = {5, -6, 0};
    frame();
    eng::UIImage* s = shadow->shadowImage.get();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->gameObject().name(), "Card_shadow");
    EXPECT_EQ(s->transform().parent(), &panel->transform());
    EXPECT_EQ(panel->transform().child(0), &s->transform());  // drawn beneath every sibling
    EXPECT_EQ(s->sprite, "UI/dialog");
    EXPECT_EQ(s->color, glm::vec4(0, 0, 0, 0.3f));
    rect->anchoredPosition = {40, 30};
    rect->sizeDelta = {400, 400};
    frame();
    auto* sr = s->GetComponent<eng::RectTransform>();
    EXPECT_EQ(sr->anchoredPosition, glm::vec2(45, 24));
    EXPECT_EQ(sr->sizeDelta, glm::vec2(200, 100));
    eng::Handle<eng::GameObject> shadowObj(&s->gameObject());
    eng::GameObject::Destroy(img);
    world().flushDestroyed();
    EXPECT_EQ(shadowObj.get(), nullptr);
}

}  // namespace
}  // namespace game::test
