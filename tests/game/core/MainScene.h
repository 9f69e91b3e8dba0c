#pragma once
// The parts of the main scene that the controller and the level reach: a character with a body,
// dark mask, tap trigger and alpha tween; the play panel with its unit controller and buttons;
// the other panels; the game camera.
#include <string>
#include <vector>

#include "engine/input/DragFacility.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "game/core/GameCtrl.h"
#include "game/player/Character.h"
#include "game/player/GameCamera.h"
#include "game/player/TweenAlpha.h"
#include "game/player/UnitCtrl.h"
#include "game/scripting/triggers/TriggerTapOn.h"
#include "game/ui/panels/LevelPanel.h"
#include "game/ui/panels/PausePanel.h"
#include "game/ui/panels/PlayPanel.h"
#include "game/ui/panels/ResultPanel.h"
#include "game/ui/panels/SettingPanel.h"
#include "game/ui/panels/StartPanel.h"
#include "game/ui/panels/TipPanel.h"

namespace game::test {

// Records the calls the fading-character switch makes, with the delay and duration at each.
class RecordingTweenAlpha : public TweenAlpha {
public:
    // Grows in call order until the test clears it.
    std::vector<std::string> calls;
    // The base method is not called, so value and the tween's state stay as the caller left them.
    // Delay and duration are cut to whole numbers: a delay of 0.5 would be recorded as d=0.
    void ResetToBeginning() override { calls.push_back("reset d=" + std::to_string(int(delay)) + " t=" + std::to_string(int(duration))); }
    void PlayForward() override { calls.push_back("play d=" + std::to_string(int(delay)) + " t=" + std::to_string(int(duration))); }
};

struct MainScene {
    GameCtrl* gc = nullptr;
    Character* character = nullptr;
    eng::Rigidbody2D* body = nullptr;
    eng::GameObject* darkMask = nullptr;
    TriggerTapOn* tapOnJump = nullptr;
    RecordingTweenAlpha* alpha = nullptr;
    eng::GameObject* followRoot = nullptr;
    PlayPanel* playPanel = nullptr;
    UnitCtrl* unitCtrl = nullptr;
    eng::DragFacility* drag = nullptr;
    ResultPanel* resultPanel = nullptr;
    PausePanel* pausePanel = nullptr;
    LevelPanel* levelPanel = nullptr;
    StartPanel* startPanel = nullptr;
    TipPanel* tipPanel = nullptr;
    eng::Camera* camera = nullptr;

    static MainScene build(eng::World& world) {
        MainScene s;
        eng::GameObject* ch = world.createObject("Character");
        s.character = ch->AddComponent<Character>();
        ch->AddComponent<eng::BoxCollider2D>();
        s.body = ch->AddComponent<eng::Rigidbody2D>();
        s.body->setFreezeRotation(true);  // as the scene sets it; the character never spins
        s.character->body2D = s.body;
        s.alpha = ch->AddComponent<RecordingTweenAlpha>();
        s.darkMask = eng::GameObject::Create("DarkMask", ch->transform());
        s.darkMask->SetActive(false);
        s.tapOnJump = eng::GameObject::Create("Tap", ch->transform())->AddComponent<TriggerTapOn>();
        s.tapOnJump->setEnabled(false);
        s.character->darkMask = s.darkMask;
        s.character->tapOnJump = s.tapOnJump;
        s.followRoot = eng::GameObject::Create("Follow", ch->transform());
        s.followRoot->transform().setLocalPosition({0, 1, 0});

        eng::GameObject* ui = world.createObject("UI");
        s.playPanel = eng::GameObject::Create("PlayPanel", ui->transform())->AddComponent<PlayPanel>();
        s.unitCtrl = eng::GameObject::Create("UnitCtrl", ui->transform())->AddComponent<UnitCtrl>();
        s.drag = s.unitCtrl->gameObject().AddComponent<eng::DragFacility>();
        s.drag->setEnabled(false);
        s.unitCtrl->dragUnitComponent = s.drag;
        auto button = [&](const char* name, glm::vec3 at) {
            eng::GameObject* o = eng::GameObject::Create(name, ui->transform());
            o->transform().setPosition(at);
            return o->AddComponent<ButtonPress>();
        };
        s.unitCtrl->leftButton = button("Left", {-8, -4, 0});
        s.unitCtrl->rightButton = button("Right", {-6, -4, 0});
        s.unitCtrl->jumpButton = button("Jump", {8, -4, 0});
        s.unitCtrl->downButton = button("Down", {6, -4, 0});
        s.unitCtrl->downButton->gameObject().SetActive(false);
        s.unitCtrl->reverseGravityButton = eng::GameObject::Create("ReverseGravity", ui->transform())->AddComponent<ButtonDown>();
        s.unitCtrl->reverseGravityButton->gameObject().SetActive(false);
        s.playPanel->unitCtrl = s.unitCtrl;
        s.playPanel->leftBtn = s.unitCtrl->leftButton;
        s.playPanel->rightBtn = s.unitCtrl->rightButton;
        s.playPanel->jumpBtn = s.unitCtrl->jumpButton;
        s.playPanel->leftBtnPos = {-8, -4, 0};
        s.playPanel->rightBtnPos = {-6, -4, 0};
        s.playPanel->jumpBtnPos = {8, -4, 0};
        s.resultPanel = eng::GameObject::Create("ResultPanel", ui->transform())->AddComponent<ResultPanel>();
        s.pausePanel = eng::GameObject::Create("PausePanel", ui->transform())->AddComponent<PausePanel>();
        s.levelPanel = eng::GameObject::Create("LevelPanel", ui->transform())->AddComponent<LevelPanel>();
        s.startPanel = eng::GameObject::Create("StartPanel", ui->transform())->AddComponent<StartPanel>();
        s.tipPanel = eng::GameObject::Create("TipPanel", ui->transform())->AddComponent<TipPanel>();

        eng::GameObject* cam = world.createObject("Main Camera");
        cam->transform().setPosition({0, 0, -10});
        s.camera = cam->AddComponent<eng::Camera>();
        GameCamera* gameCamera = cam->AddComponent<GameCamera>();
        gameCamera->curCamera = s.camera;
        gameCamera->cameraSize = 5;

        s.gc = world.createObject("GameCtrl")->AddComponent<GameCtrl>();
        s.gc->curCharacter = s.character;
        s.gc->characterAlpha = s.alpha;
        s.gc->cameraFollowRoot = s.followRoot;
        s.gc->defaultCameraPos = {0, 0, -10};
        s.gc->playPanel = s.playPanel;
        s.gc->resultPanel = s.resultPanel;
        s.gc->pausePanel = s.pausePanel;
        s.gc->levelPanel = s.levelPanel;
        s.gc->startPanel = s.startPanel;
        s.gc->tipPanel = s.tipPanel;
        return s;
    }
};

}  // namespace game::test
