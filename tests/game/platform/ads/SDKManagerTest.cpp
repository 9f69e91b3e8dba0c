// The first-generation manager: its rotation and its consent gate.
#include <gtest/gtest.h>
#include "engine/host/EngineContext.h"

#include "engine/io/Preferences.h"
#include "game/core/UConst.h"
#include "game/platform/ads/SDKManager.h"
#include "game/ui/framework/MessageBoxUI.h"
#include "tests/game/core/GameFixture.h"

namespace game::test {
namespace {

class SDKManagerTest : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        manager = world().createObject("SDKManager")->AddComponent<SDKManager>();
    }
    SDKManager* manager = nullptr;
};

TEST_F(SDKManagerTest, EachListIsServedInTurnAndWrapsToItsStart) {
    manager->rewardVideoQueue = {EADType::TopOn, EADType::Admob};
    manager->interQueue = {EADType::AU4399};
    std::vector<EADType> got;
    for (int i = 0; i < 5; ++i) got.push_back(manager->GetNextRewardVideoType());
    EXPECT_EQ(got, (std::vector<EADType>{EADType::TopOn, EADType::Admob, EADType::TopOn, EADType::Admob, EADType::TopOn}));
    EXPECT_EQ(manager->GetNextInterType(), EADType::AU4399);
    EXPECT_EQ(manager->GetNextInterType(), EADType::AU4399);
    // The index rests one past the entry just served and goes back to the start only at the next
    // request. With a single entry it is therefore 1 after each call, not 0.
    EXPECT_EQ(manager->curInterIndex, 1);
}

TEST_F(SDKManagerTest, AnEmptyListHasNoNetwork) {
    EXPECT_EQ(manager->GetNextRewardVideoType(), EADType::None);
    EXPECT_EQ(manager->GetNextInterType(), EADType::None);
}

// The turns go to 4399, TopOn and 4399 again. The first flips the flag to true, TopOn's turn
// leaves it alone, and the third flips it back to false.
TEST_F(SDKManagerTest, InterstitialsOf4399FlipTheFullScreenFlag) {
    manager->interQueue = {EADType::AU4399, EADType::TopOn};
    manager->ShowInterAd();
    EXPECT_TRUE(manager->interFullScreen);
    manager->ShowInterAd();
    EXPECT_TRUE(manager->interFullScreen);
    manager->ShowInterAd();
    EXPECT_FALSE(manager->interFullScreen);
}

TEST_F(SDKManagerTest, ARewardVideoRequestOnTopOnIsOnlyALogLine) {
    manager->rewardVideoQueue = {EADType::TopOn};
    bool rewarded = false;
    manager->ShowRewardVideo([&rewarded] { rewarded = true; });
    EXPECT_TRUE(log().contains("sdk manager show top on sdk rewardVideo"));
    EXPECT_FALSE(rewarded);
    // The callback is stored although nothing has been paid, so the request is kept and not
    // dropped.
    EXPECT_TRUE(manager->rewardVideoCallBack);
}

TEST_F(SDKManagerTest, ConsentIsAskedOnlyWhereNoRuleLetsStartUpGoStraightOn) {
    eng::GameObject* panel = world().createObject("Privacy");
    auto* privacy = panel->AddComponent<PrivacyUI>();
    struct Case {
        EChannelType channel;
        EGameType title;
        int stored;
        bool panelAssigned;
        bool straightOn;
    };
    const Case cases[] = {
        {EChannelType::GooglePlay, EGameType::None, 0, true, true},
        {EChannelType::TapIO, EGameType::None, 0, true, true},
        {EChannelType::HYKB, SDKManager::kConsentFreeTitle, 0, true, true},
        {EChannelType::Game4399, SDKManager::kConsentFreeTitle, 0, true, true},
        {EChannelType::TapTap, EGameType::None, 1, true, true},
        {EChannelType::TapTap, EGameType::None, 0, false, true},
        {EChannelType::TapTap, EGameType::None, 0, true, false},
        {EChannelType::CoolApk, EGameType::None, 0, true, false},
    };
    for (const Case& c : cases) {
        engine().prefs.setInt(UConst::Key_Show_Privacy, c.stored);
        manager->privacyUI = c.panelAssigned ? privacy : nullptr;
        EXPECT_EQ(manager->ConsentNotNeeded(c.channel, c.title), c.straightOn)
            << ToString(c.channel) << " stored " << c.stored << " panel " << c.panelAssigned;
    }
}

TEST_F(SDKManagerTest, AgreeingIsRememberedAndStartsUp) {
    manager->TopOn = true;
    manager->Admob = true;
    manager->OnPrivacyAgree();
    EXPECT_EQ(engine().prefs.getInt(UConst::Key_Show_Privacy), 1);
    EXPECT_NE(manager->transform().find("TopOnSDK"), nullptr);
    EXPECT_NE(manager->transform().find("AdmobSDK"), nullptr);
    EXPECT_TRUE(log().contains("admobtestFalse"));
    EXPECT_TRUE(log().contains("sdk manager init finish"));
}

}  // namespace
}  // namespace game::test
