// A language switch made while panels are on screen, as a new player makes it in the main scene:
// the start panel's own switch, then the settings' chooser. Every text on screen follows at once,
// the panels' own texts as much as the labels with a language key.
#include <gtest/gtest.h>
#include "engine/host/EngineContext.h"

#include <string>

#include "engine/host/Frame.h"
#include "engine/host/Platform.h"
#include "engine/host/SceneManager.h"
#include "engine/scene/Loader.h"
#include "engine/time/Clock.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIText.h"
#include "game/core/GameCtrl.h"
#include "game/ui/localization/Localization.h"
#include "game/ui/panels/ChangeLanguagePanel.h"
#include "game/ui/panels/LanguageBtn.h"
#include "game/ui/panels/SettingPanel.h"
#include "game/ui/panels/StartPanel.h"
#include "game/ui/panels/TipPanel.h"
#include "game/ui/privacy/PrivacyHyperText.h"
#include "game/ui/privacy/PrivacyUI.h"
#include "tests/game/core/GameFixture.h"

namespace game::test {
namespace {

class LanguageSwitchTest : public MainSceneFixture {
protected:
    void SetUp() override {
        MainSceneFixture::SetUp();
        engine().platform.setLanguageOverride("English");
        ASSERT_NE(engine().loader.instantiate("Scene/Main"), nullptr);
        frames(3);
        gc = GameCtrl::Instance(world());
        start = dynamic_cast<StartPanel*>(gc->startPanel.get());
        settings = dynamic_cast<SettingPanel*>(gc->settingPanel.get());
        privacy = world().findAll<PrivacyUI>(true).front();
        for (ChangeLanguagePanel* s : world().findAll<ChangeLanguagePanel>(true)) languageSwitch = s;
        ASSERT_NE(start, nullptr);
        ASSERT_NE(settings, nullptr);
        ASSERT_NE(languageSwitch, nullptr);
    }
    void TearDown() override {
        engine().time.setTimeScale(1);
        MainSceneFixture::TearDown();
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) engine().frame.run(1.0f / 60);
    }
    std::string text(const std::string& key) { return Localization::Instance(world())->GetString(key); }
    // What must be on screen in the current language, and was after the last switch.
    void expectShownIn(const char* language) {
        SCOPED_TRACE(language);
        EXPECT_EQ(eng::systemLanguageName(Localization::Instance(world())->curLanguage), std::string(language));
        EXPECT_EQ(start->playBtnText->text, text("UI_Play"));
        const SystemLanguage now = Localization::Instance(world())->curLanguage;
        EXPECT_EQ(start->gameTitleEN->gameObject().activeSelf(), now == SystemLanguage::English);
        EXPECT_EQ(start->gameTitleCN->gameObject().activeSelf(), now == SystemLanguage::Chinese);
        if (start->gameTitleText->gameObject().activeSelf()) EXPECT_EQ(start->gameTitleText->text, text("UI_GameTitle"));
        EXPECT_EQ(languageSwitch->languageNameText->text, Localization::GetLanguageShowName(now));
        if (settings->IsShow()) {
            EXPECT_EQ(settings->privacyText->text, text("privacy"));
            EXPECT_EQ(settings->userText->text, text("userAgr"));
        }
        if (privacy->IsShow()) {
            const std::string shown = privacy->hyperText->text;
            EXPECT_EQ(shown.find("GameName"), std::string::npos);
            EXPECT_NE(shown.find(privacy->GameName()), std::string::npos) << shown;
            std::string want = text("UI_PrivacyText");
            EXPECT_EQ(shown.substr(0, 6), want.substr(0, 6)) << "the consent text of the new language";
            EXPECT_EQ(privacy->okText->text, text("UI_Agree"));
            EXPECT_EQ(privacy->cancelText->text, text("UI_Refuse"));
        }
    }

    GameCtrl* gc = nullptr;
    StartPanel* start = nullptr;
    SettingPanel* settings = nullptr;
    PrivacyUI* privacy = nullptr;
    ChangeLanguagePanel* languageSwitch = nullptr;
};

TEST_F(LanguageSwitchTest, TheStartPanelsSwitchAndTheSettingsChooserChangeEveryTextOnScreenAtOnce) {
    ASSERT_TRUE(start->IsShow());
    ASSERT_TRUE(languageSwitch->languageBtn->gameObject().activeInHierarchy()) << "the switch is on the start panel";
    expectShownIn("English");

    // The consent dialog over the start panel, with the labels of the language.
    privacy->ShowPrivacyUI("", "", {}, {});
    expectShownIn("English");
    EXPECT_NE(privacy->hyperText->text.find("Trick Door"), std::string::npos) << "the title's English name";

    // English, then traditional and simplified Chinese: the switch's order.
    languageSwitch->languageBtn->Press();
    frames(1);
    expectShownIn("ChineseTraditional");
    languageSwitch->languageBtn->Press();
    frames(1);
    expectShownIn("Chinese");
    privacy->okButton->Press();
    EXPECT_FALSE(privacy->IsShow());

    // The settings' chooser: the settings' links, the start panel beneath and its switch follow.
    settings->Show();
    frames(40);
    expectShownIn("Chinese");
    settings->languageBtn->Press();
    frames(1);
    LanguageBtn* english = nullptr;
    for (LanguageBtn* b : world().findAll<LanguageBtn>())
        if (b->curSystemLanguage == SystemLanguage::English) english = b;
    ASSERT_NE(english, nullptr) << "the chooser is open";
    english->languageBtn->Press();
    frames(1);
    expectShownIn("English");
    // The switch carries on from the language now shown.
    languageSwitch->languageBtn->Press();
    frames(1);
    expectShownIn("ChineseTraditional");
}

TEST_F(LanguageSwitchTest, AShownTipFollowsASwitch) {
    TipPanel* tip = dynamic_cast<TipPanel*>(gc->tipPanel.get());
    ASSERT_NE(tip, nullptr);
    tip->isGetTip = false;
    tip->Show();
    EXPECT_EQ(tip->tipText->text, text("DefaultTip"));
    languageSwitch->languageBtn->Press();
    frames(1);
    EXPECT_EQ(tip->tipText->text, text("DefaultTip"));
    EXPECT_EQ(tip->okText->text, text("UI_WatchVideo"));
    EXPECT_EQ(eng::systemLanguageName(Localization::Instance(world())->curLanguage), std::string("ChineseTraditional"));
}

}  // namespace
}  // namespace game::test
