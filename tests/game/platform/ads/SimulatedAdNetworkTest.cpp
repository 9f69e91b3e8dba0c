// The desktop's simulated ad network: loads, readiness, and the ad screen with its countdown,
// close button and reward rules.
#include <gtest/gtest.h>

#include "engine/ui/UIButton.h"
#include "engine/ui/UIImage.h"
#include "tests/game/platform/ads/AdsFixture.h"

namespace game::test {
namespace {

// Records the rewarded-video events it hears, by name.
class VideoRecorder : public IATRewardedVideoListener {
public:
    // Names in the order heard. The placement id is dropped, and tests compare the whole vector,
    // so an extra or misplaced event fails them. Overrides with empty bodies leave no trace here.
    std::vector<std::string> events;
    void onAdLoad(const std::string&) override { events.push_back("load"); }
    void onAdLoadFail(const std::string&, const ATAdError&) override { events.push_back("loadFail"); }
    void startLoadingADSource(const std::string&, const ATCallbackInfo&) override {}
    void finishLoadingADSource(const std::string&, const ATCallbackInfo&) override {}
    void failToLoadADSource(const std::string&, const ATCallbackInfo&, const ATAdError&) override {}
    void startBiddingADSource(const std::string&, const ATCallbackInfo&) override {}
    void finishBiddingADSource(const std::string&, const ATCallbackInfo&) override {}
    void failBiddingADSource(const std::string&, const ATCallbackInfo&, const ATAdError&) override {}
    void onAdClick(const std::string&, const ATCallbackInfo&) override {}
    void onReward(const std::string&, const ATCallbackInfo&) override { events.push_back("reward"); }
    void onAdVideoClosedEvent(const std::string&, const ATCallbackInfo&) override { events.push_back("closed"); }
    void onAdVideoEndEvent(const std::string&, const ATCallbackInfo&) override { events.push_back("end"); }
    void onAdVideoStartEvent(const std::string&, const ATCallbackInfo&) override { events.push_back("start"); }
    void onRewardedVideoAdAgainPlayStart(const std::string&, const ATCallbackInfo&) override {}
    void onRewardedVideoAdAgainPlayFail(const std::string&, const ATAdError&) override {}
    void onRewardedVideoAdAgainPlayEnd(const std::string&, const ATCallbackInfo&) override {}
    void onRewardedVideoAdAgainPlayClicked(const std::string&, const ATCallbackInfo&) override {}
    void onAgainReward(const std::string&, const ATCallbackInfo&) override {}
};

// Adds a recorder to the fixture's network for the length of each test, so the tests see the
// events as the network raises them, in order.
class SimulatedAdNetworkTest : public AdsFixture {
protected:
    void SetUp() override {
        AdsFixture::SetUp();
        network->addRewardedVideoListener(&recorder);
    }
    // The network was given the recorder's address, so the recorder is taken off before the
    // fixture is torn down. The last test swaps in a new network, so this also runs on one that
    // never had the recorder.
    void TearDown() override {
        network->removeRewardedVideoListener(&recorder);
        AdsFixture::TearDown();
    }
    // Waits 0.1 s past the configured delay, so the answer, good or bad, has arrived on return.
    // Its event stays in the recorder; tests about showing clear it first.
    void loadVideo() {
        network->loadVideoAd("v", {});
        runFor(network->settings.loadSeconds + 0.1f);
    }
    VideoRecorder recorder;
};

TEST_F(SimulatedAdNetworkTest, ALoadAnswersAfterItsDelayAndReadinessIsTruthful) {
    network->loadVideoAd("v", {});
    network->loadVideoAd("v", {});  // overlapping requests get one answer
    EXPECT_FALSE(network->hasAdReady("v"));
    // The two waits straddle the delay: the first stops 0.1 s short of it, and the next 0.2 s end
    // 0.1 s past it.
    runFor(network->settings.loadSeconds - 0.1f);
    EXPECT_TRUE(recorder.events.empty());
    runFor(0.2f);
    EXPECT_EQ(recorder.events, std::vector<std::string>{"load"});
    EXPECT_TRUE(network->hasAdReady("v"));
    EXPECT_FALSE(network->hasAdReady("other"));
}

TEST_F(SimulatedAdNetworkTest, FailingLoadsLeaveNothingReady) {
    // Set before the load is requested. A failing load still answers, with loadFail, so a caller
    // is not left waiting.
    network->settings.failLoads = true;
    loadVideo();
    EXPECT_EQ(recorder.events, std::vector<std::string>{"loadFail"});
    EXPECT_FALSE(network->hasAdReady("v"));
}

TEST_F(SimulatedAdNetworkTest, AVideoWatchedToTheEndRewardsThenClosesAndIsUsedUp) {
    loadVideo();
    recorder.events.clear();
    network->showAd("v");
    // This pointer is used until the screen closes; the check after closing asks the network again
    // instead.
    SimulatedAdScreen* screen = network->screen();
    ASSERT_NE(screen, nullptr);
    // Showing takes the ad at once, before a frame has run and before the start event.
    EXPECT_FALSE(network->hasAdReady("v"));
    EXPECT_TRUE(recorder.events.empty());  // events come on a later frame
    runFor(0.1f);
    EXPECT_EQ(recorder.events, std::vector<std::string>{"start"});
    EXPECT_EQ(screen->countdownText(), "Reward in 3 s");
    EXPECT_FALSE(screen->closeButton()->gameObject().activeSelf());
    EXPECT_EQ(screen->transform().find("Picture")->gameObject().GetComponent<eng::UIImage>()->sprite,
              "UI/Art/AdsImage/ad_0");

    screen->Close();  // not yet closable: ignored
    // Together with the 0.1 s above this passes the end of the countdown. The end and the reward
    // arrive while the screen is still open; closing adds only its own event.
    runFor(network->settings.rewardSeconds);
    EXPECT_TRUE(screen->closeButton()->gameObject().activeSelf());
    EXPECT_EQ(recorder.events, (std::vector<std::string>{"start", "end", "reward"}));
    screen->closeButton()->Press();
    runFor(0.1f);
    EXPECT_EQ(recorder.events, (std::vector<std::string>{"start", "end", "reward", "closed"}));
    EXPECT_EQ(network->screen(), nullptr);
}

TEST_F(SimulatedAdNetworkTest, AVideoClosedEarlyPaysNothing) {
    loadVideo();
    recorder.events.clear();
    network->showAd("v");
    // Waits by rewardCloseAfter, which must stay clearly below rewardSeconds, or the reward would
    // be earned before the press.
    runFor(network->settings.rewardCloseAfter + 0.1f);
    SimulatedAdScreen* screen = network->screen();
    ASSERT_TRUE(screen->closable());
    screen->closeButton()->Press();
    // Runs a full rewardSeconds after the press, so a countdown that outlived its screen would
    // show up as an extra "end" or "reward".
    runFor(network->settings.rewardSeconds);
    EXPECT_EQ(recorder.events, (std::vector<std::string>{"start", "closed"}));
}

TEST_F(SimulatedAdNetworkTest, ShowingWithNothingReadyPutsNothingOnScreen) {
    network->showAd("v");
    EXPECT_EQ(network->screen(), nullptr);
    // Events come on a later frame, so the empty list means something only after frames have run.
    runFor(0.1f);
    EXPECT_TRUE(recorder.events.empty());
}

TEST_F(SimulatedAdNetworkTest, ANetworkGoneBeforeItsAnswersAnswersNothing) {
    network->loadVideoAd("v", {});
    std::weak_ptr<SimulatedAdNetwork> gone = network;
    TopOnSdkHost::install(engine(), nullptr);
    network = std::make_shared<SimulatedAdNetwork>(engine());
    runFor(1.0f);
    EXPECT_TRUE(gone.expired());
    EXPECT_TRUE(recorder.events.empty());
}

}  // namespace
}  // namespace game::test
