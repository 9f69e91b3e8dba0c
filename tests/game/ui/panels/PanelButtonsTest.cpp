// Every button a player can reach on the start panel, the settings box, the level select and the
// thank-you letter, pressed once each in a fresh main scene: each must change something the player
// sees (a panel shown or hidden, a page opened, a setting stored, the language, a tip, a toast).
// The one documented exception is a locked level's button (it shows a padlock): it only clicks.
// On failure the test names the button and what it left unchanged.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "engine/host/Frame.h"
#include "engine/host/Platform.h"
#include "engine/host/SceneManager.h"
#include "engine/io/Preferences.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/scene/Loader.h"
#include "engine/time/Clock.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIText.h"
#include "game/core/GameCtrl.h"
#include "game/platform/ads/ThanksUI.h"
#include "game/ui/framework/MessageTipUI.h"
#include "game/ui/framework/UIManager.h"
#include "game/ui/localization/Localization.h"
#include "game/services/SoundManager.h"
#include "game/ui/panels/LevelPanel.h"
#include "game/ui/panels/LevelPanelItem.h"
#include "game/ui/panels/SettingPanel.h"
#include "tests/game/core/GameFixture.h"

namespace game::test {
namespace {

class PanelButtonsTest : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        engine().prefs.setInt("showPrivacy", 1);  // a returning player: no consent box
    }
    void TearDown() override {
        engine().time.setTimeScale(1);
        engine().scenes.reset();
        engine().platform.reset();
        GameFixture::TearDown();
    }
    void freshScene() {
        engine().prefs.deleteAll();  // what a press stored stays out of the next one
        engine().prefs.setInt("showPrivacy", 1);
        eng::test::EngineFixture::resetEngine();
        engine().scenes.reset();
        engine().platform.reset();
        engine().platform.setHeadless(true);
        engine().platform.setNetworkOverride(eng::NetworkOverride::Online);
        engine().platform.setLanguageOverride("English");
        ASSERT_NE(engine().loader.instantiate("Scene/Main"), nullptr);
        frames(3);
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) engine().frame.run(1.0f / 60);
    }
    // Everything a press could change that the player notices.
    std::string seen() {
        std::ostringstream out;
        std::vector<std::string> shown;
        for (BasePanelUI* p : world().findAll<BasePanelUI>(true))
            if (p->IsShow()) shown.push_back(p->gameObject().name());
        std::sort(shown.begin(), shown.end());
        out << "panels:";
        for (const std::string& s : shown) out << " " << s;
        std::vector<std::string> texts;
        for (eng::UIText* t : world().findAll<eng::UIText>(false)) texts.push_back(pathOf(t->gameObject()) + "=" + t->text);
        std::sort(texts.begin(), texts.end());
        for (const std::string& t : texts) out << "\ntext " << t;
        out << "\nurl: " << engine().platform.lastOpenedUrl();
        out << "\nlanguage: " << int(Localization::Instance(world())->curLanguage);
        for (MessageTipUI* tip : world().findAll<MessageTipUI>(true))
            if (tip->IsShow() && tip->content) out << "\ntip: " << tip->content->text;
        if (auto toast = engine().platform.currentToast()) out << "\ntoast: " << toast->text;
        out << "\nquit: " << engine().platform.quitRequested();
        std::ifstream prefs(engine().prefs.file());
        out << "\nprefs: " << std::string((std::istreambuf_iterator<char>(prefs)), {});
        return out.str();
    }
    // Lead bytes of the UTF-8 forms of U+4E00..U+9FFF, the common CJK ideographs.
    static bool hasCJK(const std::string& text) {
        return std::any_of(text.begin(), text.end(), [](char c) {
            const auto b = static_cast<unsigned char>(c);
            return b >= 0xE4 && b <= 0xE9;
        });
    }
    // The effect sounds playing now.
    std::string heard() {
        std::string out;
        for (const auto& channel : SoundManager::Instance(world())->audioChannels)
            if (eng::AudioSource* a = channel.get(); a && a->isPlaying() && a->clip()) out += a->clip()->name() + " ";
        return out;
    }
    // The path of a button under the UI root's canvas.
    static std::string pathOf(const eng::GameObject& o) {
        std::string path = o.name();
        for (const eng::Transform* t = o.transform().parent(); t && t->gameObject().name() != "UIRootCanvas"; t = t->parent())
            path = t->gameObject().name() + "/" + path;
        return path;
    }
    eng::GameObject* canvas() { return &UIManager::Instance(world())->gameObject(); }
    // In scene order; several buttons may share a path (the level select's items).
    std::vector<eng::UIButton*> reachableButtons(const std::string& panel) {
        std::vector<eng::UIButton*> out;
        for (eng::UIButton* b : world().findAll<eng::UIButton>(false))
            if (pathOf(b->gameObject()).rfind(panel + "/", 0) == 0 && b->IsInteractable()) out.push_back(b);
        return out;
    }
};

TEST_F(PanelButtonsTest, EveryReachableButtonOfTheFourPanelsChangesWhatThePlayerSees) {
    int rewards = 0;
    struct Panel {
        const char* name;
        std::function<void()> show;
        size_t buttons;  // at least this many reachable
    };
    const Panel panels[] = {
        {"StartPanel", [] {}, 5},
        {"SettingPanel", [this] { GameCtrl::Instance(world())->settingPanel->Show(); }, 9},
        {"LevelPanel", [this] { GameCtrl::Instance(world())->levelPanel->Show(); }, 12},
        // The letter's QQ and forum buttons are switched off whenever it shows.
        {"ThanksUI", [this, &rewards] { UIManager::Instance(world())->thanksUI->Show([&rewards] { ++rewards; }); }, 1},
    };
    int pressed = 0, locked = 0;
    std::vector<std::string> chineseSeen;
    for (const Panel& panel : panels) {
        freshScene();
        panel.show();
        frames(40);  // boxes slide in
        const size_t count = reachableButtons(panel.name).size();
        EXPECT_GE(count, panel.buttons) << panel.name;
        for (size_t i = 0; i < count; ++i) {
            freshScene();
            panel.show();
            frames(40);
            const std::vector<eng::UIButton*> buttons = reachableButtons(panel.name);
            ASSERT_EQ(buttons.size(), count);
            eng::UIButton* button = buttons[i];
            SCOPED_TRACE(pathOf(button->gameObject()) + " #" + std::to_string(i));
            engine().platform.openUrl("https://before/");
            frames(40);  // sounds of the opening are over
            const std::string before = seen();
            const std::string soundsBefore = heard();
            const int rewardsBefore = rewards;
            const LevelPanelItem* level = button->gameObject().GetComponentInParent<LevelPanelItem>();
            button->Press();
            frames(1);
            const std::string sounds = heard();
            frames(40);
            const std::string after = seen();
            // (The language chooser names each language in its own script.)
            if (Localization::Instance(world())->curLanguage == SystemLanguage::English)
                for (eng::UIText* t : world().findAll<eng::UIText>(false))
                    if (hasCJK(t->text) && pathOf(t->gameObject()).rfind("LanguagePanel/", 0) != 0)
                        chineseSeen.push_back(pathOf(t->gameObject()) + "=" + t->text);
            if (level && !level->isLevelOpen) {
                EXPECT_EQ(after, before) << "a locked level only clicks";
                EXPECT_NE(sounds, soundsBefore);
                ++locked;
            } else {
                EXPECT_TRUE(after != before || rewards != rewardsBefore) << "nothing changed:\n" << before;
            }
            ++pressed;
        }
    }
    EXPECT_GE(pressed, 25);
    // Whatever a press showed spoke English: no Chinese text on screen in an English game.
    EXPECT_TRUE(chineseSeen.empty()) << ::testing::PrintToString(chineseSeen);
    EXPECT_EQ(locked, 9);  // a new player: levels 2 to 10 of the first page
}

}  // namespace
}  // namespace game::test
