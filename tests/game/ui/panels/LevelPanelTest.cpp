// The level select: its opening page from the progress, locks, page slides and their buttons.
#include "engine/host/Platform.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/host/EngineContext.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIText.h"
#include "game/ui/catalogue/CataloguePanel.h"
#include "game/ui/catalogue/NuboGameButton.h"
#include "game/ui/panels/LevelPanelItem.h"
#include "tests/game/ui/panels/PanelsFixture.h"

namespace game::test {
namespace {

// Opens the level select by tapping through the title screen and checks the page, range text,
// locks and page buttons it shows for a given progress. build(n) stores n as the highest level
// won, or stores nothing for 0. The panel has two button grids that take turns on screen, so most
// checks read the buttons through shownItems(), which follows the current grid.
class LevelPanelTest : public PanelsFixture {
protected:
    const std::vector<eng::Handle<LevelPanelItem>>& shownItems() const {
        // An id other than 2 falls back to the first grid's list. A page turn swaps the grids, so
        // ask again after each turn.
        return levelPanel->curShowGridId == 2 ? levelPanel->levelItemList2 : levelPanel->levelItemList1;
    }
    bool active(const eng::Handle<eng::UIButton>& b) const { return b->gameObject().activeSelf(); }
};

TEST_F(LevelPanelTest, OpensOnThePageOfTheHighestLevelWon) {
    struct Case {
        int max;
        int page;
        const char* range;
        int firstLocked;  // 0: none on the page
        bool left, right;
        int playTarget;
    };
    // Levels up to max + 1 are open, so the first locked one is max + 2: with 11 won that is 13,
    // while with 10 won it would be 12, which lies on the next page. The page is that of max
    // itself, (11 - 1) / 10 = 1, and the play target is max + 1, held at 50.
    const Case cases[] = {
        {0, 0, "1-10", 2, false, true, 1},
        {10, 0, "1-10", 0, false, true, 11},
        {11, 1, "11-20", 13, true, true, 12},
        {50, 4, "41-50", 0, true, false, 50},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("max " + std::to_string(c.max));
        // build() makes a whole new scene and repoints the fixture's members, so the engine is
        // reset before it and not after.
        eng::test::EngineFixture::resetEngine();
        build(c.max);
        tap(startPanel->levelBtn);
        ASSERT_TRUE(levelPanel->IsShow());
        EXPECT_EQ(levelPanel->pageIndex, c.page);
        EXPECT_EQ(levelPanel->levelIdText->text, c.range);
        EXPECT_EQ(active(levelPanel->leftBtn), c.left);
        EXPECT_EQ(active(levelPanel->rightBtn), c.right);
        ASSERT_EQ(shownItems().size(), 10u);
        for (int i = 0; i < 10; ++i) {
            ASSERT_TRUE(shownItems()[size_t(i)].get());
            const LevelPanelItem& item = *shownItems()[size_t(i)].get();
            // Page 1, button 2 gives 1 * 10 + 2 + 1 = 13, the first locked id of the max 11 case.
            const int id = c.page * 10 + i + 1;
            const bool open = c.firstLocked == 0 || id < c.firstLocked;
            EXPECT_EQ(item.levelId, id);
            EXPECT_EQ(item.isLevelOpen, open) << id;
            EXPECT_EQ(item.lockImage->gameObject().activeSelf(), !open) << id;
            EXPECT_EQ(item.levelText->gameObject().activeSelf(), open) << id;
            if (open) {
                EXPECT_EQ(item.levelText->text, std::to_string(id));
            }
        }
        tap(levelPanel->backBtn);
        EXPECT_TRUE(startPanel->IsShow());
        tap(startPanel->playBtn);
        EXPECT_EQ(gc->CurLevelId(), c.playTarget) << "the play button goes on with the next unbeaten level";
    }
}

TEST_F(LevelPanelTest, RightPageSlidesTheOtherGridInAndBlocksThePageButtonsMeanwhile) {
    build(10);
    tap(startPanel->levelBtn);
    // Taken before the tap, because CurShowTsf() and NotShowGridTsf() trade places as soon as the
    // page turns.
    eng::RectTransform* first = levelPanel->CurShowTsf();
    eng::RectTransform* second = levelPanel->NotShowGridTsf();
    tap(levelPanel->rightBtn);
    EXPECT_TRUE(log().contains("right btn press"));
    // tap() runs just two frames, so these checks fall inside the slide: page, text and locks have
    // changed already while the right button is blocked. Level 11 is open and 12 locked because 10
    // are won.
    EXPECT_EQ(levelPanel->pageIndex, 1);
    EXPECT_EQ(levelPanel->CurShowTsf(), second);
    EXPECT_EQ(levelPanel->levelIdText->text, "11-20");
    EXPECT_FALSE(levelPanel->rightBtn->IsInteractable()) << "no second press while the grids slide";
    EXPECT_TRUE(shownItems()[0]->isLevelOpen);
    EXPECT_FALSE(shownItems()[1]->isLevelOpen);
    EXPECT_EQ(shownItems()[1]->levelId, 12);
    // Longer than the slide, so the grids have come to rest: the old one a slide distance to the
    // left, the new one in the middle.
    runFor(0.6f);
    EXPECT_NEAR(first->anchoredPosition.x, -LevelPanel::kSlideDistance, 0.01f);
    EXPECT_NEAR(second->anchoredPosition.x, 0.0f, 0.01f);
    EXPECT_TRUE(levelPanel->rightBtn->IsInteractable());
    EXPECT_TRUE(levelPanel->leftBtn->IsInteractable());

    tap(levelPanel->leftBtn);
    runFor(0.6f);
    EXPECT_EQ(levelPanel->pageIndex, 0);
    EXPECT_EQ(levelPanel->CurShowTsf(), first);
    EXPECT_NEAR(first->anchoredPosition.x, 0.0f, 0.01f);
    EXPECT_NEAR(second->anchoredPosition.x, LevelPanel::kSlideDistance, 0.01f);
    EXPECT_FALSE(active(levelPanel->leftBtn));
}

TEST_F(LevelPanelTest, TheGridOffScreenNeitherShowsNorTakesClicks) {
    build(50);
    tap(startPanel->levelBtn);
    const eng::CanvasGroup* waiting = levelPanel->NotShowGridTsf()->GetComponent<eng::CanvasGroup>();
    ASSERT_NE(waiting, nullptr);
    EXPECT_EQ(waiting->alpha, 0.0f);
    EXPECT_FALSE(waiting->blocksRaycasts);
}

TEST_F(LevelPanelTest, ACatalogueShortOfTenHidesTheButtonsBeyondItsEnd) {
    build(45);
    // 45 levels make 5 pages. The last holds 41 to 45, so indexes 0 to 4 stay active, yet the
    // range text still reads to the page's full end. The cut comes before the tap so that the
    // panel opens on the short catalogue.
    gc->levelDatas.resize(45);
    tap(startPanel->levelBtn);
    EXPECT_EQ(levelPanel->totalPageCount, 5);
    EXPECT_EQ(levelPanel->pageIndex, 4);
    EXPECT_EQ(levelPanel->levelIdText->text, "41-50");
    for (int i = 0; i < 10; ++i) EXPECT_EQ(shownItems()[size_t(i)]->gameObject().activeSelf(), i < 5) << i;
    EXPECT_FALSE(active(levelPanel->rightBtn));
}

TEST_F(LevelPanelTest, ButtonsAreBuiltOnceAndReusedWithOneListenerEach) {
    build(0);
    tap(startPanel->levelBtn);
    tap(levelPanel->backBtn);
    tap(startPanel->levelBtn);
    EXPECT_EQ(levelPanel->levelItemList1.size(), 10u);
    EXPECT_EQ(levelPanel->levelItemList2.size(), 10u);
    EXPECT_FALSE(levelPanel->levelItemTemplate->activeSelf());
    EXPECT_EQ(levelPanel->levelItemList1[0]->levelBtn->onClick.listenerCount(), 1u);
    int inits = 0;
    // The comparison adds 1 for a line that holds the text, so two openings must leave just one
    // such line.
    for (const std::string& line : log().lines()) inits += line.find("关卡界面初始化") != std::string::npos;
    EXPECT_EQ(inits, 1);
}

TEST_F(LevelPanelTest, StarButtonIsHiddenOn4399AndAgeButtonOnTheStores) {
    struct Case {
        EChannelType channel;
        bool star, age;
    };
    const Case cases[] = {{EChannelType::Game4399, false, true}, {EChannelType::GooglePlay, true, false},
                          {EChannelType::AppleStore, true, false}, {EChannelType::TapTap, true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(ToString(c.channel));
        eng::test::EngineFixture::resetEngine();
        build();
        main->channelType = c.channel;
        // The title panel is already up from build(), before the channel was set, so it is shown
        // again to apply the channel to the age button.
        startPanel->Show();
        EXPECT_EQ(startPanel->ageBtn->gameObject().activeSelf(), c.age);
        tap(startPanel->levelBtn);
        EXPECT_EQ(levelPanel->starBtn->gameObject().activeSelf(), c.star);
    }
}

TEST_F(LevelPanelTest, StarButtonOpensThisTitlesStorePageForTheChannel) {
    build();
    main->gameType = EGameType::TrickDoor;
    main->channelType = EChannelType::GooglePlay;
    main->InitNBGameData();
    startPanel->Show();
    tap(startPanel->levelBtn);
    tap(levelPanel->starBtn);
    EXPECT_EQ(engine().platform.lastOpenedUrl(), main->GetNuboGameData(EGameType::TrickDoor)->androidUrl);
    ASSERT_TRUE(main->curGameData);
    EXPECT_EQ(main->curGameData->gameType, EGameType::TrickDoor);
}

// With the catalogue in the scene, the star opens it: an iconed tile per other title, each opening
// its store page, and the rating button this game's own.
TEST_F(LevelPanelTest, StarButtonOpensTheCatalogueOfTheOtherTitlesWithTheirIcons) {
    build();
    main->gameType = EGameType::TrickDoor;
    main->channelType = EChannelType::TapTap;
    main->InitNBGameData();
    auto* catalogue = engine().loader.instantiate("Prefab/UI/CataloguePanel", &canvas->transform())->GetComponent<CataloguePanel>();
    ASSERT_NE(catalogue, nullptr);
    levelPanel->cataloguePanel = catalogue;
    frame();
    startPanel->Show();
    tap(startPanel->levelBtn);
    main->engine().platform.openUrl("https://before/");
    tap(levelPanel->starBtn);
    ASSERT_TRUE(catalogue->IsShow());
    EXPECT_EQ(main->engine().platform.lastOpenedUrl(), "https://before/");

    ASSERT_EQ(catalogue->items.size(), main->nuboGameDataList.size() - 1);
    for (const auto& handle : catalogue->items) {
        NuboGameItem* item = handle.get();
        ASSERT_NE(item, nullptr);
        ASSERT_TRUE(item->data);
        SCOPED_TRACE(ToString(item->data->gameType));
        EXPECT_NE(item->data->gameType, EGameType::TrickDoor);
        EXPECT_TRUE(item->gameObject().activeInHierarchy());
        EXPECT_EQ(item->icon->sprite, "UI/Art/ICON/" + item->data->iconName);
        EXPECT_EQ(item->name->text, item->data->nameEn);
        main->engine().platform.openUrl("https://before/");
        tap(item->btn);
        // A title not on that store opens nothing.
        const std::string& page = item->data->android_TAP_URL;
        EXPECT_EQ(main->engine().platform.lastOpenedUrl(), page.empty() ? "https://before/" : page);
    }
    tap(catalogue->rateBtn);
    EXPECT_EQ(main->engine().platform.lastOpenedUrl(), main->GetNuboGameData(EGameType::TrickDoor)->android_TAP_URL);
    tap(catalogue->closeBtn);
    EXPECT_FALSE(catalogue->IsShow());
    tap(levelPanel->starBtn);
    EXPECT_EQ(catalogue->items.size(), main->nuboGameDataList.size() - 1);  // built once
}

TEST_F(LevelPanelTest, EscOnTheLevelSelectGoesBackToTheTitle) {
    build();
    tap(startPanel->levelBtn);
    pressKey(eng::Key::Escape);
    EXPECT_FALSE(levelPanel->IsShow());
    EXPECT_TRUE(startPanel->IsShow());
}

}  // namespace
}  // namespace game::test
