// The thank-you letter: its texts by language and the one way to its reward.
#include <gtest/gtest.h>
#include "engine/host/EngineContext.h"

#include "engine/host/Platform.h"
#include "engine/ui/UIButton.h"
#include "game/services/Util.h"
#include "engine/ui/UIText.h"
#include "tests/game/platform/ads/AdsFixture.h"

namespace game::test {
namespace {

// The TEST_F cases take no parameter, so they have a fixture apart from the parameterised one
// below.
class ThanksUITest : public AdsFixture {};

// One language and the four texts expected on the open letter.
struct LetterCase {
    SystemLanguage language;
    const char* content;
    const char* reward;
    const char* qq;
    const char* forum;
};

class ThanksUILanguageTest : public AdsFixture, public ::testing::WithParamInterface<LetterCase> {};

TEST_P(ThanksUILanguageTest, TheLetterIsWrittenInChineseForChineseAndInEnglishOtherwise) {
    Localization::Instance(world())->SetLanguage(GetParam().language);
    letter->Show([] {});
    EXPECT_EQ(letter->contentText->text, GetParam().content);
    EXPECT_EQ(letter->getRewardText->text, GetParam().reward);
    EXPECT_EQ(letter->qqText->text, GetParam().qq);
    EXPECT_EQ(letter->gameInfoText->text, GetParam().forum);
    EXPECT_TRUE(log().contains("cur l"));
}

// Japanese stands for a language that is neither Chinese nor English and gets the English letter.
// Traditional Chinese gets the same texts as Chinese.
INSTANTIATE_TEST_SUITE_P(
    Languages, ThanksUILanguageTest,
    ::testing::Values(LetterCase{SystemLanguage::Japanese, ThanksUI::kContentEN, "Get Reward", "QQ", "Forum"},
                      LetterCase{SystemLanguage::English, ThanksUI::kContentEN, "Get Reward", "QQ", "Forum"},
                      LetterCase{SystemLanguage::Chinese, ThanksUI::kContentCN, "获得奖励", "QQ群", "游戏论坛"},
                      LetterCase{SystemLanguage::ChineseTraditional, ThanksUI::kContentCN, "获得奖励", "QQ群", "游戏论坛"}));

TEST_F(ThanksUITest, TheRewardButtonPaysOnceAndHidesTheLetterWhoseOtherButtonsNeverShow) {
    int rewards = 0;
    letter->Show([&rewards] { ++rewards; });
    EXPECT_TRUE(letter->IsShow());
    EXPECT_TRUE(letter->getRewardBtn->gameObject().activeInHierarchy());
    // The reward button must be visible with all its parents, while these two are switched off
    // themselves, so opening the letter does not reveal them.
    EXPECT_FALSE(letter->qqBtn->gameObject().activeSelf());
    EXPECT_FALSE(letter->gameInfoBtn->gameObject().activeSelf());
    letter->getRewardBtn->Press();
    EXPECT_EQ(rewards, 1);
    EXPECT_FALSE(letter->IsShow());
    // Called directly, past the hidden button: the callback itself is spent after one payment, so
    // the count stays at 1.
    letter->GetReward();  // the reward was taken
    EXPECT_EQ(rewards, 1);
}

TEST_F(ThanksUITest, ASecondShowingReplacesTheRewardOfTheFirst) {
    int first = 0, second = 0;
    letter->Show([&first] { ++first; });
    // Showing again while the first reward is untaken replaces it; the rewards are not queued, so
    // one press pays only the second.
    letter->Show([&second] { ++second; });
    letter->getRewardBtn->Press();
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
}

TEST_F(ThanksUITest, GetRewardPaysWithoutClosing) {
    int rewards = 0;
    letter->Show([&rewards] { ++rewards; });
    // Paying and hiding are separate steps: the button's press does both, this call only pays.
    letter->GetReward();
    EXPECT_EQ(rewards, 1);
    EXPECT_TRUE(letter->IsShow());
}

TEST_F(ThanksUITest, TheQQAndForumButtonsPayAndOpenTheGroupAndThisTitlesStorePage) {
    Main& main = *Main::Instance(world());
    main.gameType = EGameType::TrickDoor;
    main.channelType = EChannelType::CoolApk;
    main.InitNBGameData();
    int rewards = 0;
    letter->Show([&rewards] { ++rewards; });
    letter->OnGameInfoBtnClick();  // the button itself is never shown; designer wiring may call it
    EXPECT_EQ(rewards, 1);
    EXPECT_FALSE(letter->IsShow());
    EXPECT_EQ(engine().platform.lastOpenedUrl(), main.GetNuboGameData(EGameType::TrickDoor)->android_COOL_URL);
    ASSERT_TRUE(main.curGameData);

    letter->Show([&rewards] { ++rewards; });
    letter->OnQQBtnClick();
    EXPECT_EQ(rewards, 2);
    EXPECT_EQ(engine().platform.lastOpenedUrl(), Util::QQGroupUrl(engine()));

    main.gameType = EGameType::CloudHop;  // a title without its own group
    engine().platform.openUrl("https://before/");
    letter->Show([&rewards] { ++rewards; });
    letter->OnQQBtnClick();
    EXPECT_EQ(rewards, 3);
    EXPECT_EQ(engine().platform.lastOpenedUrl(), "https://before/");
}

}  // namespace
}  // namespace game::test
