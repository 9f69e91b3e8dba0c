// The studio catalogue: the shipped records, the store page per channel, the title button, the
// advertisement tile and the panels' buttons that open this title's page.
#include <gtest/gtest.h>
#include "engine/io/Log.h"

#include <set>

#include "engine/host/EngineContext.h"
#include "engine/host/Platform.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIText.h"
#include "game/core/Main.h"
#include "game/platform/hykb/HYKBManager.h"
#include "game/ui/catalogue/NuboGameButton.h"
#include "game/ui/localization/Localization.h"
#include "game/ui/panels/RateUsPanel.h"
#include "tests/game/ui/framework/UIFrameworkFixture.h"

namespace game::test {
namespace {

class CatalogueTest : public UIFrameworkFixture {
protected:
    void SetUp() override {
        UIFrameworkFixture::SetUp();
        main = Main::Instance(world());
        main->setEnabled(false);  // no start-up steps: the tests build the catalogue themselves
        engine().log.setEnabled(true);
        main->gameType = EGameType::TrickDoor;
        main->InitNBGameData();
        Localization::Instance(world())->SetLanguage(SystemLanguage::English);
    }
    // An object with a button, an image and two labels, for the catalogue components.
    template <class C> C* makeTile(bool active = true) {
        eng::GameObject* o = world().createObject("Tile");
        o->SetActive(false);
        o->template AddComponent<eng::RectTransform>();
        C* c = o->template AddComponent<C>();
        auto child = [&](const char* name) -> eng::GameObject* {
            eng::GameObject* ch = world().createObject(name, &o->transform());
            ch->template AddComponent<eng::RectTransform>();
            return ch;
        };
        button = child("Btn")->template AddComponent<eng::UIButton>();
        image = child("Icon")->template AddComponent<eng::UIImage>();
        label = child("Name")->template AddComponent<eng::UIText>();
        intro = child("Intro")->template AddComponent<eng::UIText>();
        if (active) o->SetActive(true);
        return c;
    }
    const std::string& opened() const { return engine().platform.lastOpenedUrl(); }

    Main* main = nullptr;
    eng::UIButton* button = nullptr;
    eng::UIImage* image = nullptr;
    eng::UIText* label = nullptr;
    eng::UIText* intro = nullptr;
};

TEST_F(CatalogueTest, TheShippedCatalogueHoldsEachTitleOnceAndGainsOneRecordOnTheAppleStore) {
    ASSERT_FALSE(main->nuboGameDataList.empty());
    std::set<EGameType> titles;
    for (const NuboGameData& d : main->nuboGameDataList) {
        EXPECT_TRUE(titles.insert(d.gameType).second) << ToString(d.gameType);
        EXPECT_FALSE(d.name.empty());
        EXPECT_FALSE(d.nameEn.empty());
        EXPECT_TRUE(d.imagePath.empty());
        // Every title has its icon, and every page is one the checked opener accepts.
        EXPECT_FALSE(ui->GetGameIcon(d.iconName).empty()) << ToString(d.gameType);
        for (const std::string* page : {&d.androidUrl, &d.android_TAP_URL, &d.android_3839_URL, &d.android_COOL_URL,
                                        &d.android_4399_URL})
            if (!page->empty()) EXPECT_EQ(page->rfind("https://", 0), 0u) << *page;
    }
    ASSERT_NE(main->GetNuboGameData(EGameType::TrickDoor), nullptr);
    EXPECT_EQ(main->GetNuboGameData(EGameType::None), nullptr);
    const size_t count = main->nuboGameDataList.size();

    main->channelType = EChannelType::AppleStore;
    main->InitNBGameData();  // emptied first, not appended to
    EXPECT_EQ(main->nuboGameDataList.size(), count + 1);

    const NuboGameData* self = main->GetCurNuboGameData();
    ASSERT_NE(self, nullptr);
    ASSERT_TRUE(main->curGameData);
    EXPECT_EQ(main->curGameData->gameType, EGameType::TrickDoor);
    EXPECT_EQ(self->GameName(SystemLanguage::ChineseSimplified), "机关门");
    EXPECT_EQ(self->GameName(SystemLanguage::Japanese), "Trick Door");
    EXPECT_EQ(self->GameIntroduce(SystemLanguage::Chinese), self->introduce);
}

TEST_F(CatalogueTest, StorePageFollowsTheChannelAndTheHykbFlag) {
    // Every store gets a different address, so two swapped arguments show up as a wrong page. They
    // are all passed as text, which the compiler could not tell apart.
    NuboGameData d = Main::CreateNuboGameData("名", "介绍", "Name", "Intro", "1", "https://play/x", "https://tap/x",
                                              "https://cool/x", "https://kb/x", "https://4399/x", "game_0",
                                              EGameType::CloudHop, "com.x");
    EXPECT_EQ(d.android_COOL_URL, "https://cool/x");  // argument order: CoolApk before HYKB
    EXPECT_EQ(d.android_3839_URL, "https://kb/x");
    struct Case {
        EChannelType channel;
        bool isKB;
        const char* page;
    };
    // GooglePlay keeps its own page even with isKB set, while for CoolApk and TapTap the flag
    // leads to the HYKB page. Without the flag, AppleStore and None fall back to the TapTap page.
    const Case cases[] = {
        {EChannelType::CoolApk, false, "https://cool/x"},  {EChannelType::GooglePlay, true, "https://play/x"},
        {EChannelType::GooglePlay, false, "https://play/x"}, {EChannelType::HYKB, false, "https://kb/x"},
        {EChannelType::Game4399, false, "https://4399/x"}, {EChannelType::TapTap, false, "https://tap/x"},
        {EChannelType::AppleStore, false, "https://tap/x"}, {EChannelType::None, false, "https://tap/x"},
        {EChannelType::CoolApk, true, "https://kb/x"},      {EChannelType::TapTap, true, "https://kb/x"},
    };
    for (const Case& c : cases) {
        main->channelType = c.channel;
        main->OpenGameOnMarket(&d, c.isKB);
        EXPECT_EQ(opened(), c.page) << ToString(c.channel) << " isKB " << c.isKB;
    }
}

TEST_F(CatalogueTest, NoRecordOrNoPageOnThatStoreOpensNothing) {
    engine().platform.openUrl("https://before/");
    main->OpenGameOnMarket(nullptr, false);
    EXPECT_TRUE(log().contains("data is null"));
    NuboGameData d;
    d.gameType = EGameType::StarGarden;
    d.android_TAP_URL = "https://tap/star";
    main->channelType = EChannelType::CoolApk;  // not published there
    main->OpenGameOnMarket(&d, false);
    EXPECT_TRUE(log().contains("OpenGameOnMarket: StarGarden has no page for channel CoolApk"));
    d.android_COOL_URL = "file:///etc/passwd";  // a bad address in the catalogue file
    main->OpenGameOnMarket(&d, false);
    EXPECT_EQ(opened(), "https://before/");
}

TEST_F(CatalogueTest, AMissingOrBrokenCatalogueFileLeavesTheCatalogueEmpty) {
    useTempResources();
    // The temporary folder has no catalogue yet. The records loaded in SetUp must be gone
    // afterwards, not kept as a fallback.
    main->InitNBGameData();
    EXPECT_TRUE(main->nuboGameDataList.empty());
    EXPECT_TRUE(log().contains("Config/NuboGames: missing; the studio catalogue is empty"));
    struct Case {
        const char* text;
        const char* error;
    };
    // Titles are numbered from 0. In the third case record 0 is valid and only record 1 is bad,
    // yet the list must end up empty: one bad record rejects the whole file.
    const Case cases[] = {
        {"{ \"titles\": [", "the studio catalogue is empty"},
        {R"({ "titles": [ { "gameType": "NoSuchGame", "name": "x" } ] })",
         "title 0: \"gameType\" \"NoSuchGame\" is not a catalogue title"},
        {R"({ "titles": [ { "gameType": "CloudHop" }, { "gameType": "MoleMail", "name": 3 } ] })",
         "title 1: \"name\" is not a text"},
        {R"({ "list": [] })", "no \"titles\" list"},
    };
    for (const Case& c : cases) {
        // Cleared for each case, so that an error logged by an earlier one cannot satisfy this
        // check.
        log().clear();
        writeResource("Config/NuboGames.json", c.text);
        main->InitNBGameData();
        EXPECT_TRUE(main->nuboGameDataList.empty()) << c.text;
        EXPECT_TRUE(log().contains(c.error)) << c.text;
    }
    // The last case left the list empty, so there is nothing to draw from.
    EXPECT_EQ(main->GetRandomNuboGameData(), nullptr);
}

TEST_F(CatalogueTest, RandomDrawsNeverGiveTheRunningTitleAndGiveNoneWhenNothingCanBeDrawn) {
    // A single draw could miss the running title by luck; fifty make a missing exclusion very
    // likely to show.
    for (int i = 0; i < 50; ++i) {
        const NuboGameData* d = main->GetRandomNuboGameData();
        ASSERT_NE(d, nullptr);
        EXPECT_NE(d->gameType, EGameType::TrickDoor);
    }
    EXPECT_EQ(main->GetRandomAdGameData(), nullptr);  // empty adGameList
    main->adGameList = {EGameType::PaperBoat};
    ASSERT_NE(main->GetRandomAdGameData(), nullptr);
    // With one entry in adGameList the draw has a single possible result and can be compared
    // exactly.
    EXPECT_EQ(main->GetRandomAdGameData()->gameType, EGameType::PaperBoat);
    // The record is copied into the new list before the old contents are replaced. Only the
    // running title is left, and since draws exclude it, the result is null.
    main->nuboGameDataList = {*main->GetNuboGameData(EGameType::TrickDoor)};
    EXPECT_EQ(main->GetRandomNuboGameData(), nullptr);
}

TEST_F(CatalogueTest, TitleButtonShowsItsRecordAndHidesWithoutOne) {
    auto* shown = makeTile<NuboGameButton>(false);
    shown->gameType = EGameType::CloudHop;
    shown->gameBtn = button;
    shown->gameIcon = image;
    shown->nameText = label;
    shown->gameObject().SetActive(true);
    // The next makeTile call replaces the button member, so the first tile's button is kept for
    // the press below.
    eng::UIButton* shownButton = button;
    auto* missing = makeTile<NuboGameButton>(false);
    missing->gameType = EGameType::None;
    missing->gameBtn = button;
    missing->gameObject().SetActive(true);
    main->channelType = EChannelType::TapTap;
    // This component is checked after a frame has run, unlike NuboGameItem in the next test, which
    // is read straight after SetActive.
    frame();
    EXPECT_TRUE(shown->gameObject().activeSelf());
    // The Chinese name is expected although SetUp chose English: this button does not follow the
    // language.
    EXPECT_EQ(shown->nameText->text, "云朵跳跳");
    EXPECT_EQ(shown->gameIcon->sprite, "UI/Art/ICON/game_0");
    EXPECT_FALSE(missing->gameObject().activeSelf());
    shownButton->Press();
    // Compared with the loaded record and not a fixed address, so an edited catalogue page does
    // not break the test.
    EXPECT_EQ(opened(), main->GetNuboGameData(EGameType::CloudHop)->android_TAP_URL);
}

TEST_F(CatalogueTest, TileShowsItsTitleByLanguageAndHidesWithoutAnIcon) {
    auto* tile = makeTile<NuboGameItem>(false);
    tile->adType = EGameType::StarGarden;
    tile->btn = button;
    tile->icon = image;
    tile->name = label;
    tile->introduce = intro;
    tile->gameObject().SetActive(true);
    EXPECT_EQ(tile->name->text, "Star Garden");
    EXPECT_EQ(tile->introduce->text, "Grow stars that glow at night");
    EXPECT_EQ(tile->icon->sprite, "UI/Art/ICON/game_1");
    EXPECT_TRUE(tile->gameObject().activeSelf());

    for (NuboGameData& d : main->nuboGameDataList)
        if (d.gameType == EGameType::RainDrum) d.iconName = "no_such_icon";  // a picture that is not there
    auto* noIcon = makeTile<NuboGameItem>(false);
    noIcon->adType = EGameType::RainDrum;
    noIcon->gameObject().SetActive(true);
    EXPECT_FALSE(noIcon->gameObject().activeSelf());
    EXPECT_TRUE(log().contains("获取ICON 失败，icon名字 ： no_such_icon"));
    EXPECT_TRUE(log().contains("游戏类型：RainDrum"));

    auto* nothing = makeTile<NuboGameItem>();  // adType None, empty adGameList
    EXPECT_FALSE(nothing->gameObject().activeSelf());
}

TEST_F(CatalogueTest, TileOpensTheHykbAppInEnglishWithTheFlagAndTheStorePageOtherwise) {
    auto* tile = makeTile<NuboGameItem>(false);
    tile->adType = EGameType::PaperBoat;
    tile->btn = button;
    tile->isKb = true;
    tile->gameObject().SetActive(true);
    frame();
    main->channelType = EChannelType::TapTap;
    button->Press();
    EXPECT_EQ(opened(), "https://www.3839.com/a/" + HYKBManager::GetHYKBGameId(engine(), EGameType::PaperBoat) + ".htm");
    Localization::Instance(world())->SetLanguage(SystemLanguage::Chinese);
    button->Press();
    EXPECT_EQ(opened(), main->GetNuboGameData(EGameType::PaperBoat)->android_TAP_URL);
    Localization::Instance(world())->SetLanguage(SystemLanguage::English);
    tile->isKb = false;
    main->channelType = EChannelType::HYKB;
    button->Press();
    EXPECT_EQ(opened(), main->GetNuboGameData(EGameType::PaperBoat)->android_3839_URL);
}

TEST_F(CatalogueTest, HykbPageNeedsADigitsOnlyGameId) {
    engine().platform.openUrl("https://before/");
    for (const char* bad : {"", "12a", "../1", "1 2"}) HYKBManager::OpenOnHYKBApp(engine(), bad);
    EXPECT_EQ(opened(), "https://before/");
    EXPECT_TRUE(log().contains("OpenOnHYKBApp: no HYKB game id"));
    EXPECT_EQ(HYKBManager::GetHYKBGameId(engine(), EGameType::RainDrum), "");
    EXPECT_EQ(HYKBManager::GetHYKBGameId(engine(), EGameType::None), "");
}

TEST_F(CatalogueTest, RatingOpensTheHykbPageExceptOnTheTwoStores) {
    eng::GameObject* o = world().createObject("RateUsPanel");
    o->AddComponent<eng::RectTransform>();
    RateUsPanel* rate = o->AddComponent<RateUsPanel>();
    const std::string hykb = "https://www.3839.com/a/" + HYKBManager::GetHYKBGameId(engine(), EGameType::TrickDoor) + ".htm";
    const NuboGameData& self = *main->GetNuboGameData(EGameType::TrickDoor);
    struct Case {
        EChannelType channel;
        std::string page;
    };
    const Case cases[] = {{EChannelType::TapTap, hykb},
                          {EChannelType::HYKB, hykb},
                          {EChannelType::None, hykb},
                          {EChannelType::GooglePlay, self.androidUrl},
                          {EChannelType::AppleStore, self.android_TAP_URL}};
    for (const Case& c : cases) {
        main->channelType = c.channel;
        rate->OnRateBtnPress();
        EXPECT_EQ(opened(), c.page) << ToString(c.channel);
    }
}

}  // namespace
}  // namespace game::test
