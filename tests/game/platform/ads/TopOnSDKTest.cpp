// The TopOn adapter: start-up calls on the SDK, the not-ready tip, rewards and the event log.
#include <gtest/gtest.h>
#include "engine/host/EngineContext.h"

#include "engine/time/Clock.h"
#include "game/platform/ads/MaskId.h"
#include "tests/game/platform/ads/AdsFixture.h"

namespace game::test {
namespace {

class TopOnSDKTest : public AdsFixture {};

TEST_F(TopOnSDKTest, StartUpHandsTheSdkTheChannelLabelsLogSwitchAndIds) {
    Main::Instance(world())->channelType = EChannelType::TapTap;
    Main::Instance(world())->isDebug = true;
    manager->InitSdk();
    EXPECT_EQ(network->channel(), "TapTap");
    EXPECT_EQ(network->subChannel(), TopOnSDK::kSubChannel);
    EXPECT_EQ(network->customMap(), (ATStringMap{{TopOnSDK::kCustomMapKey, TopOnSDK::kCustomMapValue}}));
    EXPECT_TRUE(network->logDebug());
    const SDKDataV2& data = manager->SdkData();
    EXPECT_EQ(network->initAppId(), data.topOnAndroidAppId);
    EXPECT_TRUE(network->initAppKeyMatches(data.topOnAndroidAppKey));
    EXPECT_EQ(topOn->inter->placementId, data.topOnAndroidInterPlacementId);
    EXPECT_EQ(topOn->rewardVideo->placementId, data.topOnAndroidRewardVideoPlacementId);
    EXPECT_EQ(topOn->rewardVideo->scenarioId, "Default");
    EXPECT_NE(network->downloadListener(), nullptr);
    for (const char* line : {"TopOnSDK   Instance = this;", "TopOn ID INIT : ", "Developer Version of the runtime: ",
                             "Developer init sdk", " Developer Screen size : {", "Developer DataConsent: 2",
                             "Developer isEUTrafic: False"})
        EXPECT_TRUE(log().contains(line)) << line;
    // The answers come on a later frame, not from inside the calls.
    EXPECT_FALSE(log().contains("initSuccess"));
    runFor(0.1f);
    EXPECT_TRUE(log().contains("Developer Develop callback SDK initSuccess   ----------------------"));
    EXPECT_TRUE(log().contains("Developer callback didGetUserLocation(): 2"));
}

TEST_F(TopOnSDKTest, AFailedInitialisationIsOnlyALogLineAndLoadsStillGoToTheSdk) {
    // Set before start-up. The adapter does not block loads after a failed start: the one asked
    // for below is counted by the network.
    network->settings.failInit = true;
    initSdk();
    runFor(0.1f);
    EXPECT_TRUE(log().contains("Developer callback SDK initFail------------------------:"));
    manager->LoadRewardVideo();
    EXPECT_EQ(network->loadRequests(Kind::RewardedVideo), 1);
}

// The name becomes part of the test's name, so it has to be unique and made of letters, digits or
// underscores.
struct ConsentCase {
    const char* name;
    int location;
    int level;
    bool dialog;
};

class TopOnConsentTest : public AdsFixture, public ::testing::WithParamInterface<ConsentCase> {};

TEST_P(TopOnConsentTest, OnlyAnEUUserWithUndecidedConsentGetsTheDialog) {
    // Location and consent level are in place before start-up, because the decision about the
    // dialog falls in the frames after it.
    network->settings.location = GetParam().location;
    network->settings.gdprLevel = GetParam().level;
    initSdk();
    runFor(0.1f);
    // Compares a count, not a flag, so a dialog shown twice fails as well.
    EXPECT_EQ(network->consentDialogs(), GetParam().dialog ? 1 : 0);
}

// Only the first row meets both conditions. The others break one each: consent decided inside the
// EU, a user outside it, and a location that is not known, which is treated like being outside.
INSTANTIATE_TEST_SUITE_P(
    Locations, TopOnConsentTest,
    ::testing::Values(ConsentCase{"EUUndecided", ITopOnSdk::kLocationInEU, ITopOnSdk::kGDPRUnknown, true},
                      ConsentCase{"EUDecided", ITopOnSdk::kLocationInEU, ITopOnSdk::kGDPRPersonalized, false},
                      ConsentCase{"OutsideEU", ITopOnSdk::kLocationOutOfEU, ITopOnSdk::kGDPRUnknown, false},
                      ConsentCase{"Unknown", ITopOnSdk::kLocationUnknown, ITopOnSdk::kGDPRUnknown, false}),
    [](const auto& info) { return std::string(info.param.name); });

struct TipCase {
    SystemLanguage language;
    const char* tip;
};

class TopOnNotReadyTest : public AdsFixture, public ::testing::WithParamInterface<TipCase> {};

TEST_P(TopOnNotReadyTest, AVideoNotReadyStartsOneLoadTipsForTwoSecondsAndDropsTheCallback) {
    Localization::Instance(world())->SetLanguage(GetParam().language);
    initSdk();
    bool rewarded = false;
    manager->ShowRewardVideo([&rewarded] { rewarded = true; }, true);
    EXPECT_EQ(network->loadRequests(Kind::RewardedVideo), 1);
    EXPECT_EQ(network->showRequests(Kind::RewardedVideo), 0);
    EXPECT_EQ(flyTips(), std::vector<std::string>{GetParam().tip});
    runFor(1.9f);
    EXPECT_EQ(flyTips().size(), 1u);
    runFor(0.2f);
    EXPECT_TRUE(flyTips().empty());
    // The video that arrives later is not played for the dropped request.
    runFor(network->settings.loadSeconds);
    EXPECT_EQ(network->screen(), nullptr);
    EXPECT_FALSE(rewarded);
    EXPECT_EQ(manager->curShowAdCount, 0);
}

// Two languages for each text: Japanese falls back to English, and Traditional Chinese shares the
// Chinese tip.
INSTANTIATE_TEST_SUITE_P(Languages, TopOnNotReadyTest,
                         ::testing::Values(TipCase{SystemLanguage::English, "Ad is not ready"},
                                           TipCase{SystemLanguage::Japanese, "Ad is not ready"},
                                           TipCase{SystemLanguage::Chinese, "广告加载中......"},
                                           TipCase{SystemLanguage::ChineseTraditional, "广告加载中......"}));

TEST_F(TopOnSDKTest, TheRewardReachesOnlyItsPlacementsCallerAndOnlyOncePerShow) {
    initSdk();
    loadEverything();
    TopOnRewardVideo* video = topOn->rewardVideo.get();
    int rewards = 0;
    // The video is loaded, so the show is accepted and the callback is armed. No frames run
    // afterwards; the events below are raised by hand on the adapter.
    video->ShowRewardVideo([&rewards] { ++rewards; });
    // Left empty, which the log lines checked at the end print as {}.
    const ATCallbackInfo info;
    video->onReward("another-placement", info);
    EXPECT_EQ(rewards, 0);
    // The events of a replay are logged but pay nothing, and they leave the callback armed for the
    // real reward.
    video->onAgainReward(video->placementId, info);
    video->onRewardedVideoAdAgainPlayEnd(video->placementId, info);
    EXPECT_EQ(rewards, 0);
    // The first report takes the callback and pays; the second finds none, so the count stays at
    // 1.
    video->onReward(video->placementId, info);
    video->onReward(video->placementId, info);  // a network reporting one view twice
    EXPECT_EQ(rewards, 1);
    EXPECT_TRUE(log().contains("Developer onReward------->{}"));
    EXPECT_TRUE(log().contains("Developer onAgainReward------->{}"));
}

TEST_F(TopOnSDKTest, ReadinessAnswersAreLogged) {
    initSdk();
    // IsReady logs its answer on every call checked here, with True or False as the last word. The
    // two adapters word the line differently. The log is not cleared in between, but a False line
    // cannot satisfy the later check for True.
    EXPECT_FALSE(topOn->rewardVideo->IsReady());
    EXPECT_TRUE(log().contains("ShowRewardVideo isready : False"));
    EXPECT_FALSE(topOn->inter->IsReady());
    EXPECT_TRUE(log().contains(" isReady False"));
    loadEverything();
    EXPECT_TRUE(topOn->rewardVideo->IsReady());
    EXPECT_TRUE(log().contains("ShowRewardVideo isready : True"));
    EXPECT_TRUE(log().contains("LoadRewardVideo-----------------------"));
}

// Every SDK event writes its line; the placement id appears only masked.
TEST_F(TopOnSDKTest, EveryEventWritesItsLine) {
    initSdk();
    TopOnInter& inter = *topOn->inter.get();
    TopOnRewardVideo& video = *topOn->rewardVideo.get();
    // The video's id serves both adapters: the interstitial writes its lines without checking that
    // the placement is its own.
    const std::string id = video.placementId;
    // The two JSON texts differ so that a line shows which one was logged: loading, bidding and
    // playback events print the ad source's, while clicks, rewarded-video events and downloads
    // print the callback's own.
    ATCallbackInfo info;
    info.json = R"({"i":1})";
    info.adSourceJson = R"({"s":2})";
    const ATAdError error{"E7", "no fill"};
    log().clear();

    // An event to raise and the line expected from it, without the "[info] " that the loop puts in
    // front. The functions capture the locals above by reference, so they must run inside this
    // test.
    struct Case {
        std::function<void()> raise;
        std::string line;
    };
    // Loading and bidding events belong to both adapters but are raised on one of them each,
    // roughly in turn; the rest go to the adapter, or the download listener, that has them.
    const std::vector<Case> cases = {
        {[&] { inter.onAdLoad(id); }, "Developer callback onAdLoad :" + MaskId(id)},
        {[&] { video.onAdLoadFail(id, error); }, "Developer callback onAdLoadFail : : " + MaskId(id) + "--erg.errorCode:E7--msg:no fill"},
        {[&] { inter.startLoadingADSource(id, info); }, R"(Developer startLoadingADSource------->{"s":2})"},
        {[&] { video.finishLoadingADSource(id, info); }, R"(Developer finishLoadingADSource------->{"s":2})"},
        {[&] { inter.failToLoadADSource(id, info, error); }, R"(Developer failToLoadADSource------erg.errorCode:E7---erg.errorMessage:no fill->{"s":2})"},
        {[&] { video.startBiddingADSource(id, info); }, R"(Developer startBiddingADSource------->{"s":2})"},
        {[&] { inter.finishBiddingADSource(id, info); }, R"(Developer finishBiddingADSource------->{"s":2})"},
        {[&] { video.failBiddingADSource(id, info, error); }, R"(Developer failBiddingADSource------erg.errorCode:E7---erg.errorMessage:no fill->{"s":2})"},
        {[&] { inter.onAdClick(id, info); }, "Developer callback onAdClick :" + MaskId(id) + R"(->{"i":1})"},
        {[&] { inter.onAdClose(id, info); }, "Developer callback onAdClose :" + MaskId(id)},
        {[&] { inter.onShow(id, info); }, "Developer callback onShow :" + MaskId(id)},
        {[&] { inter.onAdShowFail(id, error); }, "Developer callback show fail :" + MaskId(id)},
        {[&] { inter.startVideoPlayback(id, info); }, R"(Developer startVideoPlayback------->{"s":2})"},
        {[&] { inter.endVideoPlayback(id, info); }, R"(Developer endVideoPlayback------->{"s":2})"},
        {[&] { inter.failVideoPlayback(id, info); }, R"(Developer failVideoPlayback------->{"s":2})"},
        {[&] { video.onAdVideoClosedEvent(id, info); }, R"(Developer onAdVideoClosedEvent------->{"i":1})"},
        {[&] { video.onAdVideoEndEvent(id, info); }, R"(Developer onAdVideoEndEvent------->{"i":1})"},
        {[&] { video.onAdVideoStartEvent(id, info); }, R"(Developer onAdVideoStartEvent------->{"i":1})"},
        {[&] { video.onRewardedVideoAdAgainPlayStart(id, info); }, R"(Developer onRewardedVideoAdAgainPlayStart------->{"i":1})"},
        {[&] { video.onRewardedVideoAdAgainPlayFail(id, error); }, "Developer onRewardedVideoAdAgainPlayFail------code:E7---message:no fill"},
        {[&] { video.onRewardedVideoAdAgainPlayClicked(id, info); }, R"(Developer onRewardedVideoAdAgainPlayClicked------->{"i":1})"},
        {[&] { network->downloadListener()->onDownloadUpdate(id, info, 100, 40, "a.apk", "A"); },
         "Developer onDownloadUpdate------->{\"i\":1}\n, totalBytes: 100, currBytes:40\n, fileName: a.apk, appName: A"},
        {[&] { network->downloadListener()->onDownloadFinish(id, info, 100, "a.apk", "A"); },
         "Developer onDownloadFinish------->{\"i\":1}\n, totalBytes: 100\n, fileName: a.apk, appName: A"},
    };
    for (const Case& c : cases) {
        // Cleared before each event, so the single line counted next can only come from this one.
        log().clear();
        c.raise();
        // Stops the test unless there is exactly one line, which also protects the index below.
        ASSERT_EQ(log().lines().size(), 1u) << c.line;
        EXPECT_EQ(log().lines()[0], "[info] " + c.line);
        // The expected line is built with MaskId as well, so the comparison above would still pass
        // if the mask left the id whole. This check would not.
        EXPECT_EQ(log().lines()[0].find(id), std::string::npos) << c.line;
    }
}

TEST_F(TopOnSDKTest, PlacementsStopHearingTheSdkWhenDestroyed) {
    initSdk();
    eng::GameObject::Destroy(&topOn->gameObject());
    // Lets frames pass so that the destruction is carried out before the loads are requested.
    runFor(0.04f);
    log().clear();
    // Neither id belongs to the adapters, but their load lines are written for whatever id they
    // hear, so silence here means they are no longer listening.
    network->loadVideoAd("x", {});
    network->loadInterstitialAd("y", {});
    runFor(network->settings.loadSeconds + 0.1f);
    EXPECT_FALSE(log().contains("Developer callback onAdLoad"));
}

TEST_F(TopOnSDKTest, GameTimeStandsStillWhileAnAdIsOnScreen) {
    initSdk();
    loadEverything();
    engine().time.setTimeScale(0.5f);
    manager->ShowInterAd();
    EXPECT_EQ(engine().time.timeScale(), 0.0f);
    runFor(network->settings.interSeconds + 0.1f);
    network->screen()->closeButton()->Press();
    EXPECT_EQ(engine().time.timeScale(), 0.5f);
}

}  // namespace
}  // namespace game::test
