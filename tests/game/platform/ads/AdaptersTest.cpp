// The adapters that stand for ad and store networks this build does not connect: what each holds
// after its start-up, and how each answers the manager's calls (no ad, no reward, no tip).
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <thread>

#include "game/platform/ads/AdmobSDK.h"
#include "game/platform/ads/Game4399SDK.h"
#include "game/platform/ads/TapAdn.h"
#include "tests/game/platform/ads/AdsFixture.h"

namespace game::test {
namespace {

class AdaptersTest : public AdsFixture {
protected:
    void SetUp() override {
        AdsFixture::SetUp();
        manager->TopOn = false;
        admob = manager->admobSDK.get();
        tap = manager->tapAdnSDK.get();
        store = manager->game4399SDK.get();
        ASSERT_TRUE(admob && tap && store);
    }
    void TearDown() override {
        SDKManagerV2::SetAdsOverride(engine(), "");
        AdsFixture::TearDown();
    }
    AdmobSDK* admob = nullptr;
    TapAdn* tap = nullptr;
    Game4399SDK* store = nullptr;
};

// Which ids each adapter holds after the manager has switched it on, by the build's flags.
TEST_F(AdaptersTest, EachAdapterHoldsItsIdsFromTheConfigurationAfterStartUp) {
    const SDKDataV2& data = manager->SdkData();
    struct Case {
        const char* name;
        bool admobTest;
        std::vector<std::string> expected;  // Admob's app, banner, interstitial, reward, native
    };
    const Case cases[] = {
        {"build units", false,
         {data.admobAndroidAppID, data.admobAndroidBannerID, data.admobAndroidInterstitialID,
          data.admobAndroidRewardVideoID, data.admobAndroidNatieID}},
        {"test mode", true,
         {data.admobAndroidAppID, AdmobSDK::kTestBannerID, AdmobSDK::kTestInterstitialID,
          AdmobSDK::kTestRewardVideoID, AdmobSDK::kTestNativeID}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        manager->Admob = manager->tapAdn = manager->Game4399 = true;
        manager->AdmobTest = c.admobTest;
        initSdk();
        EXPECT_EQ((std::vector<std::string>{admob->appID, admob->bannerID, admob->interstitialID, admob->rewardVideoID,
                                            admob->nativeID}),
                  c.expected);
        EXPECT_EQ(admob->admobTest, c.admobTest);
    }
    ASSERT_FALSE(data.admobAndroidAppID.empty());
    EXPECT_EQ((std::vector<int>{tap->mediaId, tap->rewardId, tap->interId, tap->splashId}),
              (std::vector<int>{data.tapAdnMediaId, data.tapAdnRewardId, data.tapAdnInterId, data.tapAdnSplashId}));
    EXPECT_EQ((std::vector<std::string>{tap->clientId, tap->mediaName, tap->mediaKey}),
              (std::vector<std::string>{data.tapClientId, data.appName, data.tapAdnMediaKey}));
    EXPECT_EQ(store->gameKey, data.game4399Id);
    EXPECT_EQ(store->orientation, data.appOri);
    EXPECT_EQ(tap->mainThreadId, int(std::hash<std::thread::id>{}(std::this_thread::get_id()) & 0x7fffffff));
}

// Every call the manager can make of the unconnected networks, and what it leaves behind.
TEST_F(AdaptersTest, UnconnectedNetworksShowNothingAndNeverReward) {
    int rewards = 0;
    const RewardVideoCallBack reward = [&rewards] { ++rewards; };
    struct Case {
        const char* name;
        std::function<void()> call;
        const char* logLine;      // nullptr: nothing logged
        bool admobKeepsCallback;  // whether AdmobSDK.rewardVideoCallBack is set afterwards
        bool tapKeepsCallback;
    };
    const Case cases[] = {
        {"Admob ready?", [&] { EXPECT_FALSE(admob->IsRewardVideoReady()); EXPECT_FALSE(admob->IsInterAdReady()); }, nullptr,
         false, false},
        {"Admob load video", [&] { admob->LoadRewardVideo(); }, "Requesting Rewarded Ad.", false, false},
        {"Admob show video", [&] { admob->rewardVideoCallBack = reward; admob->ShowRewardVideo(reward); }, nullptr, false, false},
        {"Admob inter and banner", [&] { admob->LoadInterAd(); admob->ShowInterAd(); admob->ShowBanner(); admob->HideBanner(); },
         nullptr, false, false},
        {"Tap loads", [&] { tap->LoadRewardVideo(); tap->LoadInterstitialAd(); tap->PlayInterstitialAd(); tap->RequestPermission(); },
         nullptr, false, false},
        {"Tap show video", [&] { tap->ShowRewardVideoAd(reward); }, nullptr, false, true},
        {"Tap text", [&] { tap->ShowText("hello"); }, "[TapAdn] ", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        admob->rewardVideoCallBack = nullptr;
        tap->rewardVideoCallBack = nullptr;
        log().clear();
        c.call();
        runFor(1.0f);
        EXPECT_EQ(rewards, 0);
        EXPECT_EQ(bool(admob->rewardVideoCallBack), c.admobKeepsCallback);
        EXPECT_EQ(bool(tap->rewardVideoCallBack), c.tapKeepsCallback);
        if (c.logLine) {
            EXPECT_TRUE(log().contains(c.logLine)) << ::testing::PrintToString(log().lines());
        } else {
            EXPECT_TRUE(log().lines().empty()) << ::testing::PrintToString(log().lines());
        }
        EXPECT_TRUE(flyTips().empty());
        EXPECT_EQ(network->screen(), nullptr);
    }
}

// A hint in an Admob build, when the letter is not due: no reward, no tip, the count stays.
TEST_F(AdaptersTest, AHintInAnAdmobBuildEndsWithoutRewardOrTip) {
    manager->Admob = true;
    manager->useThanks = true;
    initSdk();
    int rewards = 0;
    log().clear();
    manager->ShowRewardVideo([&rewards] { ++rewards; }, false);
    runFor(2.0f);
    EXPECT_EQ(rewards, 0);
    EXPECT_EQ(manager->curShowAdCount, 0);
    EXPECT_TRUE(flyTips().empty());
    EXPECT_FALSE(letter->IsShow());
}

// The tester's --ads switch: which network a hint request reaches, and what the player sees.
struct AdsSwitchCase {
    const char* name;  // the switch's value with "_" for "-"
    SDKManagerV2::AdNetwork network;
    bool adOnScreen;  // after the load has had its time
    const char* tip;  // a fly tip instead, or nullptr
    bool tapKeepsReward;
};

class AdsSwitchTest : public AdaptersTest, public ::testing::WithParamInterface<AdsSwitchCase> {};

TEST_P(AdsSwitchTest, PicksTheNetworkOfEveryRequestOverTheScenesFlags) {
    const AdsSwitchCase& c = GetParam();
    std::string value = c.name;
    std::replace(value.begin(), value.end(), '_', '-');
    ASSERT_TRUE(SDKManagerV2::SetAdsOverride(engine(), value));
    manager->Admob = true;  // the switch has the last word
    manager->UseChannelBuild(EChannelType::None);
    initSdk();
    EXPECT_EQ(manager->ChosenNetwork(), c.network);
    manager->LoadRewardVideo();
    runFor(network->settings.loadSeconds + 0.1f);
    int rewards = 0;
    manager->ShowRewardVideo([&rewards] { ++rewards; }, true);
    runFor(0.1f);
    EXPECT_EQ(network->screen() != nullptr, c.adOnScreen);
    EXPECT_EQ(flyTips(), c.tip ? std::vector<std::string>{c.tip} : std::vector<std::string>{});
    EXPECT_EQ(bool(tap->rewardVideoCallBack), c.tapKeepsReward);
    EXPECT_EQ(rewards, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Networks, AdsSwitchTest,
    ::testing::Values(AdsSwitchCase{"topon", SDKManagerV2::AdNetwork::TopOn, true, nullptr, false},
                      AdsSwitchCase{"topon_fail", SDKManagerV2::AdNetwork::TopOn, false, "Ad is not ready", false},
                      AdsSwitchCase{"admob", SDKManagerV2::AdNetwork::Admob, false, nullptr, false},
                      AdsSwitchCase{"tapadn", SDKManagerV2::AdNetwork::TapAdn, false, nullptr, true},
                      AdsSwitchCase{"none", SDKManagerV2::AdNetwork::None, false, nullptr, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AdaptersTest, TheAdsSwitchRefusesAnUnknownNetwork) {
    EXPECT_FALSE(SDKManagerV2::SetAdsOverride(engine(), "unity"));
    manager->UseChannelBuild(EChannelType::None);
    EXPECT_EQ(manager->ChosenNetwork(), SDKManagerV2::AdNetwork::None);  // the fixture's flags, untouched
}

}  // namespace
}  // namespace game::test
