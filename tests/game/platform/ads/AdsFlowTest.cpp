// The ads as the player meets them in the shipped main scene, tapping the real buttons: a hint
// paid by a simulated video played to its end, the thank-you letter on every third hint, and
// interstitials on the game-over cadence.
#include <gtest/gtest.h>
#include "engine/io/Log.h"
#include "engine/host/EngineContext.h"

#include <memory>

#include "engine/host/Frame.h"
#include "engine/host/Platform.h"
#include "engine/host/SceneManager.h"
#include "engine/input/Input.h"
#include "engine/time/Clock.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIButton.h"
#include "game/core/GameCtrl.h"
#include "game/ui/panels/PlayPanel.h"
#include "game/ui/panels/ResultPanel.h"
#include "game/ui/panels/StartPanel.h"
#include "game/ui/panels/TipPanel.h"
#include "tests/game/platform/ads/AdsFixture.h"

namespace game::test {
namespace {

class AdsFlowTest : public MainSceneFixture {
protected:
    void SetUp() override {
        MainSceneFixture::SetUp();
        engine().platform.setScreenSize({1920, 1080});
        engine().input.reset();
        engine().input.setScreenSize({1920, 1080});
        network = std::make_shared<SimulatedAdNetwork>(engine());
        network->settings.loadSeconds = 0.5f;
        network->settings.interSeconds = 2.0f;
        network->settings.interCloseAfter = 1.0f;
        network->settings.rewardSeconds = 3.0f;
        network->settings.rewardCloseAfter = 1.0f;
        TopOnSdkHost::install(engine(), network);

        std::vector<eng::LoadProblem> problems;
        ASSERT_NE(engine().loader.instantiate("Scene/Main", nullptr, &problems), nullptr);
        for (const auto& p : problems) ADD_FAILURE() << p.text();
        engine().log.setEnabled(true);
        frame();  // start hooks: the application root starts the ad layer (the device is online)
        frame();  // the switched-on placements start and listen
        gc = GameCtrl::Instance(world());
        manager = SDKManagerV2::Instance(world());
        tipPanel = gc->tipPanel.get();
        ASSERT_NE(tipPanel, nullptr);
        letter = UIManager::Instance(world())->thanksUI.get();
        ASSERT_NE(letter, nullptr);
    }
    void TearDown() override {
        MainSceneFixture::TearDown();
        TopOnSdkHost::install(engine(), nullptr);
    }

    void frame(float dt = 1.0f / 60) { engine().frame.run(dt); }
    void runFor(float seconds) {
        for (float t = 0; t < seconds; t += 1.0f / 60) frame();
    }
    // A click in the middle of the widget, on whichever canvas it is drawn.
    void tap(const eng::Component* widget) {
        ASSERT_NE(widget, nullptr);
        ASSERT_TRUE(widget->gameObject().activeInHierarchy()) << widget->gameObject().name() << " is not on screen";
        const eng::RectTransform* rect = widget->GetComponent<eng::RectTransform>();
        const glm::vec2 at = rect->canvas()->canvasToScreen(rect->worldRect().center());
        engine().input.injectPointerDown(eng::kMousePointer, at);
        frame();
        engine().input.injectPointerUp(eng::kMousePointer, at);
        frame();
    }
    template <class T>
    void tap(const eng::Handle<T>& widget) {
        tap(static_cast<const eng::Component*>(widget.get()));
    }
    bool shown(const eng::Handle<eng::UIButton>& b) const { return b && b->gameObject().activeInHierarchy(); }

    // Hint button, watch: either the letter or a video, which plays to its end and is closed.
    enum class Paid { ByVideo, ByLetter };
    // Returns a value, which rules out gtest's fatal ASSERT macros here; a missing screen is
    // therefore recorded as a failure and left early, before the pointer is used. What is up after
    // the watch button decides the result, and no network screen may be open beside the letter.
    Paid unlockHint() {
        tap(gc->playPanel->tipBtn);
        EXPECT_TRUE(tipPanel->IsShow());
        EXPECT_FALSE(tipPanel->isGetTip);
        tap(tipPanel->okBtn);
        if (letter->IsShow()) {
            EXPECT_EQ(network->screen(), nullptr);
            tap(letter->getRewardBtn);
            return Paid::ByLetter;
        }
        SimulatedAdScreen* screen = network->screen();
        EXPECT_NE(screen, nullptr);
        if (!screen) return Paid::ByVideo;
        EXPECT_EQ(screen->kind(), Kind::RewardedVideo);
        EXPECT_FALSE(screen->closeButton()->gameObject().activeSelf());
        // Running 3.0 + 0.1 s passes both the close delay of 1.0 s and the video's end, so the
        // reward is earned before the close button is tapped.
        runFor(network->settings.rewardSeconds + 0.1f);
        EXPECT_TRUE(screen->watchedToTheEnd());
        tap(screen->closeButton());
        frame();
        return Paid::ByVideo;
    }
    // Skip on the unlocked hint wins the level; next goes on to the following one.
    void skipAndGoOn() {
        ASSERT_TRUE(tipPanel->isGetTip);
        ASSERT_TRUE(shown(tipPanel->skipBtn));
        tap(tipPanel->skipBtn);
        // The win can bring up an interstitial, which is cleared first so that the result panel is
        // checked and tapped with no ad over it.
        closeAnyInterstitial();
        ASSERT_TRUE(gc->resultPanel->IsShow());
        tap(gc->resultPanel->nextBtn);
        runFor(network->settings.loadSeconds + 0.1f);  // the level load asked for fresh ads
    }
    void closeAnyInterstitial() {
        // No screen is a normal outcome and leaves the count alone. The kind is not checked, so
        // call this only where a rewarded video cannot be up.
        if (SimulatedAdScreen* screen = network->screen()) {
            ++interstitialsSeen;
            runFor(network->settings.interCloseAfter + 0.1f);
            tap(screen->closeButton());
            frame();
        }
    }

    std::shared_ptr<SimulatedAdNetwork> network;
    GameCtrl* gc = nullptr;
    SDKManagerV2* manager = nullptr;
    TipPanel* tipPanel = nullptr;
    ThanksUI* letter = nullptr;
    int interstitialsSeen = 0;
};

TEST_F(AdsFlowTest, AWatchedVideoUnlocksTheHintAndSkipWinsTheLevel) {
    ASSERT_EQ(network->initCalls(), 1);
    tap(gc->startPanel->playBtn);
    ASSERT_EQ(gc->CurLevelId(), 1);
    runFor(network->settings.loadSeconds + 0.1f);

    EXPECT_EQ(unlockHint(), Paid::ByVideo);
    EXPECT_TRUE(tipPanel->IsShow());
    EXPECT_TRUE(tipPanel->isGetTip);
    EXPECT_TRUE(shown(tipPanel->skipBtn));
    EXPECT_FALSE(shown(tipPanel->noBtn));

    tap(tipPanel->skipBtn);
    EXPECT_TRUE(gc->resultPanel->IsShow());
    EXPECT_TRUE(gc->gameResult);
    EXPECT_FALSE(tipPanel->IsShow());
}

TEST_F(AdsFlowTest, EveryThirdHintIsPaidByTheLetterAndInterstitialsComeAtTheThirdAndEveryFourthResult) {
    tap(gc->startPanel->playBtn);
    runFor(network->settings.loadSeconds + 0.1f);

    std::vector<Paid> paid;
    std::vector<int> interstitialAt;
    for (int result = 1; result <= 7; ++result) {
        paid.push_back(unlockHint());
        const int before = interstitialsSeen;
        skipAndGoOn();
        if (interstitialsSeen > before) interstitialAt.push_back(result);
    }
    EXPECT_EQ(paid, (std::vector<Paid>{Paid::ByVideo, Paid::ByVideo, Paid::ByLetter, Paid::ByVideo, Paid::ByVideo,
                                       Paid::ByLetter, Paid::ByVideo}));
    EXPECT_EQ(interstitialAt, (std::vector<int>{3, 7}));
    EXPECT_EQ(gc->CurLevelId(), 8);
    EXPECT_EQ(engine().time.timeScale(), 1.0f);
}

}  // namespace
}  // namespace game::test
