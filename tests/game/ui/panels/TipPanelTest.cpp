// The hint dialog: locked until a reward, the level's hint and skip after it, locked again by
// every level load.
#include <map>
#include "engine/host/EngineContext.h"
#include <string>

#include "engine/io/Resources.h"
#include "engine/render/FontCache.h"
#include "engine/render/TextLayout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIText.h"
#include "game/ui/localization/Localization.h"
#include "tests/game/ui/panels/PanelsFixture.h"

namespace game::test {
namespace {

class TipPanelTest : public PanelsFixture {
protected:
    void SetUp() override {
        PanelsFixture::SetUp();
        build();
        Localization::Instance(world())->curLanguageDic["DefaultTip"] = "watch to unlock";
        Localization::Instance(world())->curLanguageDic["Level_Easy_Tip"] = "just walk right";
        tap(startPanel->playBtn);
    }
    bool shown(const eng::Handle<eng::UIButton>& b) const { return b->gameObject().activeInHierarchy(); }
    void expectLocked() {
        EXPECT_FALSE(tipPanel->isGetTip);
        EXPECT_EQ(tipPanel->tipText->text, "watch to unlock");
        EXPECT_TRUE(shown(tipPanel->noBtn));
        EXPECT_FALSE(shown(tipPanel->skipBtn));
    }
    void expectUnlocked() {
        EXPECT_TRUE(tipPanel->isGetTip);
        EXPECT_EQ(tipPanel->tipText->text, "just walk right");
        EXPECT_FALSE(shown(tipPanel->noBtn));
        EXPECT_TRUE(shown(tipPanel->skipBtn));
    }
};

TEST_F(TipPanelTest, LockedUntilTheRewardThenTheHintStaysUntilTheLevelIsReplayed) {
    tap(playPanel->tipBtn);
    ASSERT_TRUE(tipPanel->IsShow());
    EXPECT_TRUE(log().contains("on tip btn press"));
    expectLocked();
    tap(tipPanel->okBtn);  // no video network in tests: nothing comes back
    EXPECT_TRUE(tipPanel->IsShow());
    expectLocked();

    // The reward carries the id of the level it was asked for. It still matches the current level,
    // so the open dialog changes in place.
    tipPanel->OnRewardGranted(gc->CurLevelId());  // what the video's reward calls
    expectUnlocked();
    tap(tipPanel->okBtn);  // now it closes
    EXPECT_FALSE(tipPanel->IsShow());
    tap(playPanel->tipBtn);
    expectUnlocked();
    tap(tipPanel->closeBtn);

    // The hint survived closing and reopening above. Replay loads the level anew, and that load is
    // what locks it again.
    tap(playPanel->pauseBtn);
    runFor(0.6f);
    tap(pausePanel->replayBtn);
    runFor(0.6f);
    tap(playPanel->tipBtn);
    expectLocked();
}

TEST_F(TipPanelTest, ARewardAfterTheDialogClosedStillUnlocks) {
    tap(playPanel->tipBtn);
    tap(tipPanel->okBtn);
    tap(tipPanel->noBtn);
    EXPECT_FALSE(tipPanel->IsShow());
    tipPanel->OnRewardGranted(gc->CurLevelId());
    tap(playPanel->tipBtn);
    expectUnlocked();
}

// The id is taken before level 2 loads, so the reward names the level that was left and must be
// dropped.
TEST_F(TipPanelTest, ARewardThatComesBackDuringAnotherLevelUnlocksNothing) {
    const int asked = gc->CurLevelId();
    gc->LoadLevel(2);
    tipPanel->OnRewardGranted(asked);
    EXPECT_FALSE(tipPanel->isGetTip);
}

TEST_F(TipPanelTest, SkipWinsTheLevelOnceAndTheLevelCannotReportAgain) {
    tap(playPanel->tipBtn);
    tipPanel->OnRewardGranted(gc->CurLevelId());
    tap(tipPanel->skipBtn);
    EXPECT_FALSE(tipPanel->IsShow());
    EXPECT_TRUE(resultPanel->IsShow());
    EXPECT_EQ(resultPanel->resultText->text, "SUCCESS");
    // The skip counts as a win of level 1: it raises the highest level reached to 1, and Next
    // leads to level 2.
    EXPECT_EQ(gc->CurMaxLevelId(), 1);
    EXPECT_EQ(gc->GameState(), EGameState::GameResult);
    tap(resultPanel->nextBtn);
    EXPECT_EQ(gc->CurLevelId(), 2);
}

TEST_F(TipPanelTest, EscClosesTheHintFirstAndOnlyThenPauses) {
    tap(playPanel->tipBtn);
    pressKey(eng::Key::Escape);
    EXPECT_FALSE(tipPanel->IsShow());
    EXPECT_FALSE(pausePanel->IsShow());
    pressKey(eng::Key::Escape);
    EXPECT_TRUE(pausePanel->IsShow());
}

// A hint the player cannot read to its end is no hint: every level's hint, in every shipped
// language, laid out in the game's font in the dialog's text box, stays inside the box (it must
// not run under the title bar or the buttons).
TEST_F(TipPanelTest, EveryShippedHintFitsTheDialogsTextBox) {
    eng::FontCache font;
    if (!font.available()) GTEST_SKIP() << "the game's font is not installed";
    eng::UIText* text = tipPanel->tipText.get();
    ASSERT_TRUE(text);
    const glm::vec2 box = text->gameObject().GetComponent<eng::RectTransform>()->size();
    engine().resources.setRoot(TRICKDOOR_RESOURCE_DIR);
    for (const char* file : {"Chinese", "English", "ChineseT"}) {
        std::map<std::string, std::string> table;
        auto content = engine().resources.readText(file);
        ASSERT_TRUE(content) << file;
        ASSERT_TRUE(Localization::ParseLanguageFile(engine().log, *content, table, file)) << file;
        int hints = 0;
        for (const auto& [key, value] : table) {
            if (key.size() < 4 || key.compare(key.size() - 4, 4, "_Tip") != 0) continue;
            ++hints;
            eng::TextStyle style;
            style.pixelSize = text->fontSize;
            style.wrapWidth = box.x;
            style.richText = text->richText;
            eng::TextLayout layout;
            eng::layoutText(value, style, font, layout);
            EXPECT_LE(layout.size.y, box.y) << file << " " << key << " takes " << layout.lines.size()
                                            << " lines, more than the box holds: " << value;
        }
        EXPECT_GE(hints, 50) << file;
    }
}

}  // namespace
}  // namespace game::test
