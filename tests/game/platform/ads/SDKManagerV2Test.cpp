// The ad manager: start-up of the build's adapters, the choice of network, and the letter
// that replaces every few paid-out videos.
#include <gtest/gtest.h>

#include "engine/ui/UIButton.h"
#include "game/platform/ads/AdmobSDK.h"
#include "game/platform/ads/Game4399SDK.h"
#include "game/platform/ads/TapAdn.h"
#include "tests/game/platform/ads/AdsFixture.h"

namespace game::test {
namespace {

// Checks how the manager routes each ad request, with the simulated network counting what reaches
// it. A test sets the manager's flags first, since initSdk reads them to switch adapters on, then
// loads, waits and shows. A rewarded request goes either to the letter or to the chosen network,
// and curShowAdCount, which rises with each paid-out video, decides when the letter is due. A
// video is used up by its showing, so another load has to finish before the next one.
class SDKManagerV2Test : public AdsFixture {
protected:
    // One hint request; which way it went.
    enum class Went { Video, Letter, NotReady };
    // The letter is looked for first, as it leaves the network untouched. A network that has
    // nothing ready may still count a show request, so Video needs both a higher count and a
    // screen that is really up. The reward can arrive long after this returns, so the caller's
    // counter has to outlive it.
    Went request(int& rewards, bool notUseThanks = false) {
        const int shows = network->showRequests(Kind::RewardedVideo);
        manager->ShowRewardVideo([&rewards] { ++rewards; }, notUseThanks);
        if (letter->IsShow()) return Went::Letter;
        return network->showRequests(Kind::RewardedVideo) > shows && network->screen() ? Went::Video : Went::NotReady;
    }
    void takeLetter() {
        ASSERT_TRUE(letter->IsShow());
        letter->getRewardBtn->Press();
    }
};

TEST_F(SDKManagerV2Test, LetterComesAfterTwoPaidOutVideosAndOnlyPaidOutVideosCount) {
    manager->useThanks = true;
    manager->thankShowAdCount = 2;
    initSdk();
    loadEverything();
    int rewards = 0;

    ASSERT_EQ(request(rewards), Went::Video);
    watchToTheEnd();
    EXPECT_EQ(manager->curShowAdCount, 1);

    // Not ready: a load starts, nothing is paid, the count stays.
    EXPECT_EQ(request(rewards), Went::NotReady);
    EXPECT_EQ(manager->curShowAdCount, 1);
    // The refused request above started a load by itself, so waiting is enough and no
    // LoadRewardVideo call is needed.
    runFor(network->settings.loadSeconds + 0.1f);

    // Closed before the end: no reward, the count stays.
    ASSERT_EQ(request(rewards), Went::Video);
    // 1.1 s is past the close delay of 1.0 s but well short of the 3.0 s length, so the player can
    // leave with nothing earned.
    runFor(network->settings.rewardCloseAfter + 0.1f);
    network->screen()->closeButton()->Press();
    runFor(0.1f);
    EXPECT_EQ(rewards, 1);
    EXPECT_EQ(manager->curShowAdCount, 1);

    manager->LoadRewardVideo();
    runFor(network->settings.loadSeconds + 0.1f);
    ASSERT_EQ(request(rewards), Went::Video);
    watchToTheEnd();
    EXPECT_EQ(rewards, 2);
    EXPECT_EQ(manager->curShowAdCount, 2);

    // The count has reached 2, equal to thankShowAdCount, so the letter takes this request and the
    // count returns to 0 as it opens. The number of show requests is kept to prove that no video
    // was asked for behind it.
    const int videosAsked = network->showRequests(Kind::RewardedVideo);
    ASSERT_EQ(request(rewards), Went::Letter);
    EXPECT_EQ(manager->curShowAdCount, 0);
    EXPECT_TRUE(log().contains("reset curShowAdCount : 0  thankShowAdCount : 2"));
    takeLetter();
    EXPECT_EQ(rewards, 3);
    EXPECT_EQ(manager->curShowAdCount, 0);  // the letter's reward is not a video
    EXPECT_EQ(network->showRequests(Kind::RewardedVideo), videosAsked);

    // With the count at 0 again, the next request must go back to a video.
    manager->LoadRewardVideo();
    runFor(network->settings.loadSeconds + 0.1f);
    EXPECT_EQ(request(rewards), Went::Video);
}

TEST_F(SDKManagerV2Test, NotUseThanksNeverShowsTheLetter) {
    manager->useThanks = true;
    // Starts with a high count, so only the notUseThanks argument holds the letter back. The three
    // videos still count, taking it from 40 to 43.
    manager->curShowAdCount = 40;
    initSdk();
    loadEverything();
    int rewards = 0;
    for (int i = 0; i < 3; ++i) {
        ASSERT_EQ(request(rewards, true), Went::Video);
        watchToTheEnd();
        manager->LoadRewardVideo();
        runFor(network->settings.loadSeconds + 0.1f);
    }
    EXPECT_EQ(rewards, 3);
    EXPECT_EQ(manager->curShowAdCount, 43);
}

TEST_F(SDKManagerV2Test, ThankShowAdCountZeroShowsTheLetterEveryTime) {
    manager->useThanks = true;
    // The letter is due once the count reaches the threshold, and 0 has already reached 0. The
    // letter resets the count to 0 as well, so every later request finds it due again.
    manager->thankShowAdCount = 0;
    initSdk();
    loadEverything();
    int rewards = 0;
    for (int i = 1; i <= 3; ++i) {
        ASSERT_EQ(request(rewards), Went::Letter) << "request " << i;
        takeLetter();
        EXPECT_EQ(rewards, i);
        EXPECT_FALSE(letter->IsShow());
    }
    EXPECT_EQ(network->showRequests(Kind::RewardedVideo), 0);
}

TEST_F(SDKManagerV2Test, WithoutUseThanksTheLetterNeverComes) {
    manager->useThanks = false;
    // A threshold of zero would make the letter due at once, so a video here shows that useThanks
    // alone switches it off.
    manager->thankShowAdCount = 0;
    initSdk();
    loadEverything();
    int rewards = 0;
    EXPECT_EQ(request(rewards), Went::Video);
}

TEST_F(SDKManagerV2Test, EachRewardedShowPaysOnlyItsOwnCallback) {
    initSdk();
    loadEverything();
    int first = 0, second = 0;
    // Passing true keeps the letter out, so both rewards come from videos. The second round then
    // shows that the first callback is not called again.
    manager->ShowRewardVideo([&first] { ++first; }, true);
    watchToTheEnd();
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 0);

    manager->LoadRewardVideo();
    runFor(network->settings.loadSeconds + 0.1f);
    manager->ShowRewardVideo([&second] { ++second; }, true);
    watchToTheEnd();
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 1);
}

TEST_F(SDKManagerV2Test, LoadInterWithAnInterstitialReadyAsksTheNetworkForNothing) {
    initSdk();
    manager->LoadInterAd();
    EXPECT_EQ(network->loadRequests(Kind::Interstitial), 1);
    EXPECT_EQ(network->lastExtra(Kind::Interstitial), (ATStringMap{{"UseRewardedVideoAsInterstitial", "0"}}));
    runFor(network->settings.loadSeconds + 0.1f);

    // The first load has finished by now, so these two calls find an interstitial ready and the
    // network's count stays at 1.
    manager->LoadInterAd();
    manager->LoadInterAd();
    EXPECT_EQ(network->loadRequests(Kind::Interstitial), 1);
    EXPECT_TRUE(log().contains("load inter ad"));
}

TEST_F(SDKManagerV2Test, LoadRewardVideoWithAVideoReadyAsksTheNetworkForNothing) {
    initSdk();
    manager->LoadRewardVideo();
    EXPECT_EQ(network->loadRequests(Kind::RewardedVideo), 1);
    EXPECT_TRUE(network->lastExtra(Kind::RewardedVideo).empty());
    runFor(network->settings.loadSeconds + 0.1f);
    manager->LoadRewardVideo();
    EXPECT_EQ(network->loadRequests(Kind::RewardedVideo), 1);
}

TEST_F(SDKManagerV2Test, ShowInterAdShowsTheInterstitialWithoutATestOfItsOwn) {
    initSdk();
    manager->ShowInterAd();  // nothing loaded: the network gets the request and shows nothing
    EXPECT_EQ(network->showRequests(Kind::Interstitial), 1);
    EXPECT_EQ(network->screen(), nullptr);
    // The failure is reported through a callback, so some frames are run before the log is read.
    runFor(0.1f);
    EXPECT_TRUE(log().contains("Developer callback show fail :"));

    loadEverything();
    manager->ShowInterAd();
    ASSERT_NE(network->screen(), nullptr);
    EXPECT_EQ(network->screen()->kind(), Kind::Interstitial);
}

// Which network carries the requests for each combination of the three ad flags.
struct PrecedenceCase {
    // Used as the suffix of the generated test's name, so it has to be unique and made of letters
    // and digits.
    const char* name;
    bool admob, topOn, tapAdn;
    SDKManagerV2::AdNetwork expected;
};

// Adds the parameter through WithParamInterface because the fixture already derives from gtest's
// Test; TestWithParam would bring in a second copy of that base.
class SDKManagerV2PrecedenceTest : public SDKManagerV2Test, public ::testing::WithParamInterface<PrecedenceCase> {};

TEST_P(SDKManagerV2PrecedenceTest, EveryRequestGoesToTheFirstFlaggedNetworkOnly) {
    const PrecedenceCase& c = GetParam();
    manager->Admob = c.admob;
    manager->TopOn = c.topOn;
    manager->tapAdn = c.tapAdn;
    initSdk();
    ASSERT_EQ(manager->ChosenNetwork(), c.expected);
    TapAdn* tap = manager->tapAdnSDK.get();
    ASSERT_NE(tap, nullptr);

    // Start-up has written its own lines; clearing them leaves only what the four requests below
    // produce.
    log().clear();
    int rewards = 0;
    manager->LoadInterAd();
    manager->LoadRewardVideo();
    runFor(network->settings.loadSeconds + 0.1f);
    manager->ShowInterAd();
    manager->ShowRewardVideo([&rewards] { ++rewards; }, true);

    // Only TopOn runs on the simulated network, so its counters must read 1 for each kind when
    // TopOn is chosen and 0 otherwise. Admob is recognised by its log line and TapAdn by the
    // callback it keeps.
    const bool topOnUsed = c.expected == SDKManagerV2::AdNetwork::TopOn;
    EXPECT_EQ(network->loadRequests(Kind::Interstitial), topOnUsed ? 1 : 0);
    EXPECT_EQ(network->loadRequests(Kind::RewardedVideo), topOnUsed ? 1 : 0);
    EXPECT_EQ(network->showRequests(Kind::Interstitial), topOnUsed ? 1 : 0);
    EXPECT_EQ(network->showRequests(Kind::RewardedVideo), topOnUsed ? 1 : 0);
    EXPECT_EQ(log().contains("Requesting Rewarded Ad."), c.expected == SDKManagerV2::AdNetwork::Admob);
    EXPECT_EQ(bool(tap->rewardVideoCallBack), c.expected == SDKManagerV2::AdNetwork::TapAdn);
    // Even where a video was shown no time has passed since, so nobody can have been paid yet.
    EXPECT_EQ(rewards, 0);
    // Nothing ready anywhere else means no tip either: only TopOn tells the player.
    EXPECT_TRUE(flyTips().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Flags, SDKManagerV2PrecedenceTest,
    ::testing::Values(PrecedenceCase{"AdmobAndTopOn", true, true, false, SDKManagerV2::AdNetwork::Admob},
                      PrecedenceCase{"AllThree", true, true, true, SDKManagerV2::AdNetwork::Admob},
                      PrecedenceCase{"TopOnAndTapAdn", false, true, true, SDKManagerV2::AdNetwork::TopOn},
                      PrecedenceCase{"OnlyTapAdn", false, false, true, SDKManagerV2::AdNetwork::TapAdn},
                      PrecedenceCase{"None", false, false, false, SDKManagerV2::AdNetwork::None}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SDKManagerV2Test, OnlyTapAdnKeepsTheWrappedRewardThatCountsWhenTheNetworkPays) {
    manager->TopOn = false;
    manager->tapAdn = true;
    initSdk();
    int rewards = 0;
    manager->ShowRewardVideo([&rewards] { ++rewards; }, true);
    TapAdn* tap = manager->tapAdnSDK.get();
    // The adapter holds the manager's wrapper and not the bare callback: calling it pays the
    // caller and also raises curShowAdCount.
    ASSERT_TRUE(tap->rewardVideoCallBack);
    EXPECT_EQ(rewards, 0);
    tap->rewardVideoCallBack();  // what a connected Tap network would do on its reward
    EXPECT_EQ(rewards, 1);
    EXPECT_EQ(manager->curShowAdCount, 1);
}

TEST_F(SDKManagerV2Test, InitSdkWithEveryFlagOffWritesOnlyItsFirstLine) {
    // TopOn is the one ad flag that the prefab has on, so clearing it leaves no adapter to start.
    manager->TopOn = false;
    log().clear();
    // Called directly and not through initSdk, whose extra frame could add lines to a log that
    // must hold exactly one.
    manager->InitSdk();
    ASSERT_EQ(log().lines().size(), 1u);
    EXPECT_EQ(log().lines()[0], "[info] 初始化 sdk manager v2");
    for (const char* name : {"TopOnSDK", "AdmobSDK", "TapAdn", "Game4399SDK"})
        EXPECT_FALSE(manager->transform().find(name)->gameObject().activeSelf()) << name;
}

TEST_F(SDKManagerV2Test, InitSdkSwitchesOnAndInitialisesTheFlaggedAdaptersFromTheConfiguration) {
    // TopOn is already on in the prefab, so these flags bring the number of adapters started to
    // four. Each must be switched on and hold the values from the manager's own record, which is
    // why they are compared with SdkData and not with literals.
    manager->Game4399 = true;
    manager->Admob = true;
    manager->AdmobTest = true;
    manager->tapAdn = true;
    initSdk();
    const SDKDataV2& data = manager->SdkData();
    for (const char* name : {"TopOnSDK", "AdmobSDK", "TapAdn", "Game4399SDK"})
        EXPECT_TRUE(manager->transform().find(name)->gameObject().activeSelf()) << name;
    EXPECT_TRUE(log().contains("call init 4399  0"));
    EXPECT_EQ(manager->game4399SDK->gameKey, data.game4399Id);
    EXPECT_EQ(manager->game4399SDK->orientation, data.appOri);
    TapAdn* tap = manager->tapAdnSDK.get();
    EXPECT_EQ(tap->mediaId, data.tapAdnMediaId);
    EXPECT_EQ(tap->mediaName, data.appName);
    EXPECT_EQ(tap->mediaKey, data.tapAdnMediaKey);
    EXPECT_EQ(tap->clientId, data.tapClientId);
    EXPECT_EQ(tap->rewardId, data.tapAdnRewardId);
    EXPECT_EQ(tap->interId, data.tapAdnInterId);
    EXPECT_EQ(tap->splashId, data.tapAdnSplashId);
    EXPECT_EQ(topOn->appId, data.topOnAndroidAppId);
    EXPECT_EQ(topOn->rewardVideoId, data.topOnAndroidRewardVideoPlacementId);
    EXPECT_EQ(network->initCalls(), 1);
}

TEST_F(SDKManagerV2Test, AFlaggedAdapterMissingFromTheSceneGivesAnErrorLineAndTheRestStart) {
    manager->HYKB = true;
    manager->hykbSDK = eng::Handle<eng::Component>();  // a scene without its HYKB adapter
    initSdk();
    EXPECT_TRUE(log().contains("[error] SDKManagerV2: the HYKB adapter is not assigned"));
    // TopOn still starts, so the unassigned adapter is reported and passed over without ending the
    // start-up.
    EXPECT_EQ(network->initCalls(), 1);
}

TEST_F(SDKManagerV2Test, ALetterDueWithoutALetterInTheSceneGrantsNothingAndSaysSo) {
    manager->useThanks = true;
    // Zero makes the letter due on the very first request. The choice between letter and network
    // comes before any adapter is needed, so initSdk is not called.
    manager->thankShowAdCount = 0;
    ui->thanksUI = nullptr;
    int rewards = 0;
    manager->ShowRewardVideo([&rewards] { ++rewards; }, false);
    // A missing letter neither pays the reward nor falls back to a video; the error line is the
    // only trace.
    EXPECT_EQ(rewards, 0);
    EXPECT_TRUE(log().contains("[error] SDKManagerV2: no thank-you letter in the scene"));
}

}  // namespace
}  // namespace game::test

namespace game::test {
namespace {

// Start-up and a whole cycle of ads, with every line of the log and every text on screen read
// for the build's credentials and raw ids.
TEST_F(SDKManagerV2Test, NoCredentialOrRawIdReachesTheLogOrTheScreen) {
    manager->useThanks = true;
    manager->Game4399 = true;
    manager->tapAdn = true;
    initSdk();
    loadEverything();
    int rewards = 0;
    manager->ShowInterAd();
    runFor(network->settings.interSeconds + 0.1f);
    network->screen()->closeButton()->Press();
    runFor(0.1f);
    for (int i = 0; i < 3; ++i) {
        manager->ShowRewardVideo([&rewards] { ++rewards; }, false);
        if (letter->IsShow()) {
            letter->getRewardBtn->Press();
        } else {
            watchToTheEnd();
            loadEverything();
        }
    }
    ASSERT_EQ(rewards, 3);

    const SDKDataV2& data = manager->SdkData();
    std::vector<std::string> secrets = data.Credentials();
    ASSERT_GE(secrets.size(), 4u);
    for (const std::string* id : {&data.topOnAndroidAppId, &data.topOnAndroidInterPlacementId,
                                  &data.topOnAndroidRewardVideoPlacementId, &data.tapClientId})
        secrets.push_back(*id);
    std::vector<std::string> seen = log().lines();
    for (eng::UIText* text : engine().world.findAll<eng::UIText>(true)) seen.push_back(text->text);
    ASSERT_TRUE(log().contains("TopOn ID INIT : "));
    for (const std::string& line : seen)
        for (const std::string& secret : secrets) EXPECT_EQ(line.find(secret), std::string::npos) << line;
}

}  // namespace
}  // namespace game::test
