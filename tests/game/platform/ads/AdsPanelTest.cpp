// The promotion pager and the promotion message panels.
#include <gtest/gtest.h>
#include "engine/host/EngineContext.h"

#include "engine/host/Frame.h"
#include "engine/host/Platform.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIText.h"
#include "game/platform/ads/AdsPanel.h"
#include "game/platform/ads/MessageAdsTweenUI.h"
#include "game/services/Util.h"
#include "tests/game/platform/ads/AdsFixture.h"

namespace game::test {
namespace {

class AdsPanelTest : public AdsFixture {
protected:
    AdsPanel* makePager() {
        return engine().loader.instantiate("Prefab/UI/AdsPanel", &ui->transform())->GetComponent<AdsPanel>();
    }
};

TEST_F(AdsPanelTest, ShowAdsBeforeThePagerHasItsDataShowsNothing) {
    AdsPanel* pager = makePager();
    pager->ShowAds();
    EXPECT_FALSE(pager->IsShow());
    engine().frame.run(0.02f);
    pager->ShowAds();
    EXPECT_TRUE(pager->IsShow());
}

TEST_F(AdsPanelTest, TheUIRootsEntriesComeInOrderWithTheirPictures) {
    const std::vector<AdsPanelData>& entries = ui->adsDataArray;
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].tipType, ETipType::OPEN_URL);
    EXPECT_EQ(entries[1].tipType, ETipType::QUN);
    EXPECT_EQ(entries[1].gameType, EGameType::None);
    EXPECT_EQ(entries[1].appID, "null");
    EXPECT_EQ(entries[1].url, Util::QQGroupUrl(engine()));
    EXPECT_EQ(entries[1].imagePath, "UI/Art/AdsImage/QQ");
}

TEST_F(AdsPanelTest, PagingWrapsBothWaysAndTheActionLabelFollowsTheEntry) {
    AdsPanel* pager = makePager();
    engine().frame.run(0.02f);
    pager->ShowAds();
    pager->curIndex = 1;
    pager->rightButton->Press();
    EXPECT_EQ(pager->curIndex, 0);
    EXPECT_EQ(pager->freeButtonText->text, "免费玩");
    pager->leftButton->Press();
    EXPECT_EQ(pager->curIndex, 1);
    EXPECT_EQ(pager->freeButtonText->text, "加群");
}

TEST_F(AdsPanelTest, AGroupEntrysActionOpensItsLinkAndReleasesThePager) {
    AdsPanel* pager = makePager();
    engine().frame.run(0.02f);
    pager->ShowAds();
    pager->curIndex = 0;
    pager->MovePrevious();  // to the group entry
    eng::Handle<AdsPanel> handle(pager);
    pager->freePlayButton->Press();
    EXPECT_EQ(engine().platform.lastOpenedUrl(), Util::QQGroupUrl(engine()));
    engine().frame.run(0.02f);
    EXPECT_FALSE(handle);
}

TEST_F(AdsPanelTest, TheSlidingMessageWaitsAtItsStartWithItsSlideReadyButStopped) {
    auto* message = engine().loader.instantiate("Prefab/UI/MessageAdsTweenUI", &ui->transform())->GetComponent<MessageAdsTweenUI>();
    engine().frame.run(0.02f);
    runFor(1.0f);
    EXPECT_EQ(message->CurRectTransform()->anchoredPosition, message->fromPos);
    ASSERT_TRUE(message->tweenPosition.valid());
    EXPECT_FALSE(message->tweenPosition.isPlaying());
    message->tweenPosition.play();
    runFor(message->tweenDuration + 0.1f);
    EXPECT_EQ(message->CurRectTransform()->anchoredPosition, message->toPos);
}

}  // namespace
}  // namespace game::test
