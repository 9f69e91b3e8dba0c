#pragma once
// The game's panels as the player meets them: every panel prefab under a 1920x1080 canvas, the
// character, the camera and the game controller wired to the panels, two tiny levels, and taps
// on the real buttons at their places on screen. Every level of the catalogue is the same tiny one.
#include <filesystem>
#include "engine/io/Log.h"
#include "engine/host/EngineContext.h"
#include <string>

#include "engine/host/Frame.h"
#include "engine/input/Input.h"
#include "engine/io/Preferences.h"
#include "engine/io/Resources.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Loader.h"
#include "engine/scene/Transform.h"
#include "engine/time/Clock.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIText.h"
#include "game/core/GameCtrl.h"
#include "game/core/Main.h"
#include "game/player/Character.h"
#include "game/player/GameCamera.h"
#include "game/ui/localization/Localization.h"
#include "game/ui/panels/LevelPanel.h"
#include "game/ui/panels/PausePanel.h"
#include "game/ui/panels/PlayPanel.h"
#include "game/ui/panels/ResultPanel.h"
#include "game/ui/panels/SettingPanel.h"
#include "game/ui/panels/StartPanel.h"
#include "game/ui/panels/TipPanel.h"
#include "tests/game/core/GameFixture.h"

namespace game::test {

class PanelsFixture : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        shippedRoot_ = engine().resources.root();
        engine().input.reset();
        engine().input.setScreenSize({1920, 1080});
        useLevelsOfOurOwn();
    }
    void TearDown() override {
        engine().time.setTimeScale(1);
        GameFixture::TearDown();
        engine().input.reset();
    }

    // The real resources, except for the levels: two tiny ones of ours.
    void useLevelsOfOurOwn() {
        namespace fs = std::filesystem;
        const fs::path root = temp_ / "res";
        fs::create_directories(root / "Level");
        for (const auto& entry : fs::directory_iterator(shippedRoot_))
            if (entry.path().filename() != "Level") fs::create_directory_symlink(fs::absolute(entry.path()), root / entry.path().filename());
        for (const std::string& name : GameCtrl::LevelNames()) {
            std::ofstream(root / "Level" / (name + ".json"))
                << R"({ "name": ")" << name << R"(", "components": [ { "type": "Level", "unitPos": "#Start", "descTextMesh": "#Title" } ],
                      "children": [ { "name": "Start", "position": [-6, -3] },
                                    { "name": "Title", "position": [0, 3.5], "components": [ { "type": "TextMesh" } ] },
                                    { "prefab": "Prefab/Floor", "position": [0, -4], "components": [
                                        { "type": "SpriteRenderer", "size": [18, 1] }, { "type": "BoxCollider2D", "size": [18, 1] } ] } ] })";
        }
        engine().resources.setRoot(root);
        engine().loader.clearCache();
    }

    // The main scene's parts the panels reach, then one frame so that everything has started.
    void build(int maxLevelId = 0) {
        if (maxLevelId > 0) engine().prefs.setInt(UConst::KEY_MAX_LEVEL, maxLevelId);
        // The application root: its channel only; it must not go on to start the ad layer.
        main = world().createObject("Main")->AddComponent<Main>();
        main->setEnabled(false);
        engine().log.setEnabled(true);  // the root's creation switches the log to its debug flag

        eng::GameObject* ch = world().createObject("Character");
        character = ch->AddComponent<Character>();
        ch->AddComponent<eng::BoxCollider2D>();
        character->body2D = ch->AddComponent<eng::Rigidbody2D>();
        eng::GameObject* cam = world().createObject("Main Camera");
        cam->transform().setPosition({0, 0, -10});
        auto* camera = cam->AddComponent<eng::Camera>();
        GameCamera* gameCamera = cam->AddComponent<GameCamera>();
        gameCamera->curCamera = camera;
        gameCamera->cameraSize = 5;

        eng::GameObject* canvasObject = world().createObject("Canvas");
        canvas = canvasObject->AddComponent<eng::Canvas>();
        canvasObject->AddComponent<eng::CanvasScaler>();
        auto load = [&](const char* name) {
            eng::GameObject* o = engine().loader.instantiate(std::string("Prefab/UI/") + name, &canvasObject->transform());
            EXPECT_NE(o, nullptr) << name;
            return o;
        };
        startPanel = load("StartPanel")->GetComponent<StartPanel>();
        levelPanel = load("LevelPanel")->GetComponent<LevelPanel>();
        playPanel = load("PlayPanel")->GetComponent<PlayPanel>();
        resultPanel = load("ResultPanel")->GetComponent<ResultPanel>();
        tipPanel = load("TipPanel")->GetComponent<TipPanel>();
        pausePanel = load("PausePanel")->GetComponent<PausePanel>();
        settingPanel = load("SettingPanel")->GetComponent<SettingPanel>();
        playPanel->unitCtrl->curCharacter = character;

        gc = world().createObject("GameCtrl")->AddComponent<GameCtrl>();
        gc->curCharacter = character;
        gc->startPanel = startPanel;
        gc->levelPanel = levelPanel;
        gc->playPanel = playPanel;
        gc->resultPanel = resultPanel;
        gc->tipPanel = tipPanel;
        gc->pausePanel = pausePanel;
        gc->settingPanel = settingPanel;
        frame();
    }

    void frame(float dt = 1.0f / 60) { engine().frame.run(dt); }
    void runFor(float seconds) {
        for (float t = 0; t < seconds; t += 1.0f / 60) frame();
    }

    // The window pixel at the middle of a widget.
    glm::vec2 pixelOf(const eng::Component& widget) const {
        const eng::RectTransform* rect = widget.GetComponent<eng::RectTransform>();
        return canvas->canvasToScreen(rect->worldRect().center());
    }
    // A mouse click at the middle of the button, as the player makes it: down, one frame, up, one frame.
    void tap(const eng::Component* widget) {
        ASSERT_NE(widget, nullptr);
        ASSERT_TRUE(widget->gameObject().activeInHierarchy()) << widget->gameObject().name() << " is not on screen";
        const glm::vec2 at = pixelOf(*widget);
        engine().input.injectPointerDown(eng::kMousePointer, at);
        frame();
        engine().input.injectPointerUp(eng::kMousePointer, at);
        frame();
    }
    template <class T>
    void tap(const eng::Handle<T>& widget) {
        tap(static_cast<const eng::Component*>(widget.get()));
    }
    void pressKey(eng::Key key) {
        engine().input.injectKeyDown(key);
        frame();
        engine().input.injectKeyUp(key);
        frame();
    }

    Main* main = nullptr;
    Character* character = nullptr;
    eng::Canvas* canvas = nullptr;
    GameCtrl* gc = nullptr;
    StartPanel* startPanel = nullptr;
    LevelPanel* levelPanel = nullptr;
    PlayPanel* playPanel = nullptr;
    ResultPanel* resultPanel = nullptr;
    TipPanel* tipPanel = nullptr;
    PausePanel* pausePanel = nullptr;
    SettingPanel* settingPanel = nullptr;

private:
    std::filesystem::path shippedRoot_;  // the real resources, which the test's own levels sit beside
};

}  // namespace game::test
