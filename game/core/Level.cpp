#include "game/core/Level.h"
#include "engine/host/EngineContext.h"

#include "engine/io/Log.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/reflect/Reflect.h"
#include "engine/render/Camera.h"
#include "engine/scene/Transform.h"
#include "game/core/GameCtrl.h"
#include "game/player/Character.h"
#include "game/player/GameCamera.h"
#include "game/player/TweenAlpha.h"
#include "game/player/UnitCtrl.h"
#include "game/scripting/events/EventReverseGravity.h"
#include "game/scripting/props/Door.h"
#include "game/ui/localization/Localization.h"
#include "game/ui/panels/PlayPanel.h"

namespace game {

namespace {

// Folds two optional links into one pointer: a missing panel and a panel without a controller both
// give null, so callers need a single test.
UnitCtrl* unitCtrlOf(GameCtrl& gc) {
    PlayPanel* panel = gc.playPanel.get();
    return panel ? panel->unitCtrl.get() : nullptr;
}

eng::Camera* gameCamera(eng::World& world) { return GameCamera::Instance(world)->curCamera.get(); }

// Switches the whole game object, whereas enable below switches one component and leaves its
// object active. Both accept null, so a handle's get() can be passed in directly.
void showObject(eng::Component* c, bool on) {
    if (c) c->gameObject().SetActive(on);
}

void enable(eng::Component* c, bool on) {
    if (c) c->setEnabled(on);
}

}  // namespace

void Level::Init(const LevelData& _ld) {
    levelData = _ld;
    if (eng::TextMesh* text = descTextMesh.get()) {
        text->setText(std::to_string(_ld.id) + "." + Localization::Instance(world())->GetString(_ld.prefabName + "_Desc"));
    } else {
        engine().log.error("Level " + _ld.prefabName + ": descTextMesh is not set; the level has no title");
    }
    SetFeature();
}

void Level::SetFeature() {
    GameCtrl& gc = *GameCtrl::Instance(world());
    UnitCtrl* unitCtrl = unitCtrlOf(gc);
    Character* character = gc.curCharacter.get();
    GameCamera& gameCam = *GameCamera::Instance(world());
    eng::Camera* camera = gameCamera(world());
    if (!unitCtrl) engine().log.error("Level: no unit controller (GameCtrl.playPanel.unitCtrl); control switches skipped");
    if (!character) engine().log.error("Level: no character (GameCtrl.curCharacter); character switches skipped");
    if (!camera) engine().log.error("Level: no game camera (GameCamera.curCamera); camera switches skipped");

    // 1-2: controls reversed or buggy.
    if (unitCtrl) {
        unitCtrl->reverse = MoveReverse ? -1 : 1;
        if (MoveBug) unitCtrl->AddMoveBugEvent();
        else unitCtrl->RemoveMoveBugEvent();
    }
    // 3: the door.
    if (DoorOpenOnStart) {
        if (Door* d = door.get()) d->OpenOnStart();
        else engine().log.error("Level: DoorOpenOnStart is set but the level has no door");
    }
    // 4-5: camera size and roll, on the view of a laid-out screen shape (a window of another
    // shape shows the level letterboxed).
    gameCam.LimitView(true);
    if (camera) {
        camera->orthographicSize = CameraSizeMultiply * gameCam.cameraSize;
        camera->transform().setRotation(eng::quatFromEuler(glm::vec3(0, 0, CameraRotZ)));
    }
    if (unitCtrl) {
        // 6-7: dragging, on-screen buttons.
        enable(unitCtrl->dragUnitComponent.get(), UnitCanDrag);
        unitCtrl->EnableCtrlBtn(EnableUICtrlBtn);
        // 8: jump button or reverse-gravity button.
        showObject(unitCtrl->jumpButton.get(), !ReverseGravity);
        showObject(unitCtrl->reverseGravityButton.get(), ReverseGravity);
        showObject(unitCtrl->downButton.get(), showDownBtn);
    }
    if (ReverseGravity) gameObject().AddComponent<EventReverseGravity>();
    if (character) {
        // 9-12: body.
        character->RunSpeed = MoveSpeedMultiply * gc.defaultMoveSpeed;
        if (eng::Rigidbody2D* body = character->body2D.get()) body->gravityScale = GravityScaleMultiply * character->GravityScale;
        character->JumpPower = JumpPowerMultiply * gc.defaultJumpPower;
        character->AllowDoubleJump = allowDoubleJump;
        character->AllowMultiJump = allowMultiJump;
        // 13-14: tap to act, dark mask.
        enable(character->tapOnJump.get(), tapUnitJump);
        if (eng::GameObject* mask = character->darkMask.get()) mask->SetActive(showDarkMask);
    }
    // 15: the fading character.
    if (TweenAlpha* alpha = gc.characterAlpha.get()) {
        if (alphaCharacter) {
            engine().log.info("角色变透明");
            alpha->value = 1;
            alpha->setEnabled(true);
            alpha->ResetToBeginning();
            alpha->delay = 1;
            alpha->duration = 2;
            alpha->PlayForward();
        } else {
            alpha->value = 1;
        }
    } else if (alphaCharacter) {
        engine().log.error("Level: alphaCharacter is set but GameCtrl.characterAlpha is not");
    }
    // 16: buttons at each other's places.
    if (CrlBtnPosWrong)
        if (PlayPanel* panel = gc.playPanel.get()) panel->SetCrlBtnPosWorng();
}

glm::vec3 Level::GetStartPos() const {
    if (eng::GameObject* marker = unitPos.get()) return marker->transform().position();
    return glm::vec3(0.0f);
}

void Level::DoorOpen() {
    if (Door* d = door.get()) d->Open();
    else engine().log.error("Level: DoorOpen called but the level has no door");
}

void Level::DoorClose() {
    if (Door* d = door.get()) d->Close();
    else engine().log.error("Level: DoorClose called but the level has no door");
}

// Rewrites the camera's world position from the follow root plus the offset. A root at (3, 1, 0)
// with the default offset puts the camera at (3, 1, -10), ten units off the root's plane. If the
// root or the camera is missing, the camera stays where it is, without an error line on every
// frame.
void Level::Update() {
    if (!CameraFollowPlayer) return;
    GameCtrl& gc = *GameCtrl::Instance(world());
    eng::GameObject* follow = gc.cameraFollowRoot.get();
    eng::Camera* camera = gameCamera(world());
    if (follow && camera) camera->transform().setPosition(follow->transform().position() + CamearFollowResetValue);
}

void Level::OnRelease() { ResetFeature(); }

void Level::ResetFeature() {
    GameCtrl& gc = *GameCtrl::Instance(world());
    UnitCtrl* unitCtrl = unitCtrlOf(gc);
    Character* character = gc.curCharacter.get();
    GameCamera& gameCam = *GameCamera::Instance(world());

    // 1: camera back to no roll, its size and its default place (out of the character first, if a
    // follow glued it there).
    gameCam.ReturnCameraHome();
    gameCam.LimitView(false);
    if (eng::Camera* camera = gameCamera(world())) {
        camera->transform().setRotation(glm::quat(1, 0, 0, 0));
        camera->orthographicSize = gameCam.cameraSize;
        camera->transform().setPosition(gc.defaultCameraPos);
    }
    // 2-3: no dragging, buttons react.
    if (unitCtrl) {
        enable(unitCtrl->dragUnitComponent.get(), false);
        unitCtrl->EnableCtrlBtn(true);
    }
    if (character) {
        // 4-5: body back to the scene's values; scale 1 also undoes an upside-down flip.
        character->RunSpeed = gc.defaultMoveSpeed;
        if (eng::Rigidbody2D* body = character->body2D.get()) body->gravityScale = character->GravityScale;
        character->JumpPower = gc.defaultJumpPower;
        character->transform().setLocalScale(glm::vec3(1.0f));
        // The next level starts from a still character: a fall or a run under this level's
        // gravity and speed must not carry over.
        character->Stop();
    }
    // 6: jump button back, reverse-gravity button away.
    if (unitCtrl) {
        showObject(unitCtrl->jumpButton.get(), true);
        showObject(unitCtrl->reverseGravityButton.get(), false);
        showObject(unitCtrl->downButton.get(), false);
    }
    if (character) {
        // 7-8.
        character->AllowDoubleJump = false;
        character->AllowMultiJump = false;
        enable(character->tapOnJump.get(), false);
        if (eng::GameObject* mask = character->darkMask.get()) mask->SetActive(false);
        character->transform().setLocalScale(glm::vec3(1.0f));
    }
    // 9.
    if (CrlBtnPosWrong)
        if (PlayPanel* panel = gc.playPanel.get()) panel->ResetCrlBtn();
}

// The strings are the names by which fields and operations are found, so they must match the level
// data letter for letter, including "CamearFollowResetValue". Renaming a member is harmless as
// long as its string stays. levelData is not registered because Init supplies it.
TRICKDOOR_REFLECT(Level) {
    t.field("unitPos", &Level::unitPos);
    t.field("UnitCanDrag", &Level::UnitCanDrag);
    t.field("EnableUICtrlBtn", &Level::EnableUICtrlBtn);
    t.field("MoveSpeedMultiply", &Level::MoveSpeedMultiply);
    t.field("GravityScaleMultiply", &Level::GravityScaleMultiply);
    t.field("JumpPowerMultiply", &Level::JumpPowerMultiply);
    t.field("defaultUnitSize", &Level::defaultUnitSize);
    t.field("CanCtrlOnPause", &Level::CanCtrlOnPause);
    t.field("MoveReverse", &Level::MoveReverse);
    t.field("MoveBug", &Level::MoveBug);
    t.field("DoorOpenOnStart", &Level::DoorOpenOnStart);
    t.field("CameraRotZ", &Level::CameraRotZ);
    t.field("CameraSizeMultiply", &Level::CameraSizeMultiply);
    t.field("CameraFollowPlayer", &Level::CameraFollowPlayer);
    t.field("CamearFollowResetValue", &Level::CamearFollowResetValue);
    t.field("ReverseGravity", &Level::ReverseGravity);
    t.field("allowDoubleJump", &Level::allowDoubleJump);
    t.field("allowMultiJump", &Level::allowMultiJump);
    t.field("tapUnitJump", &Level::tapUnitJump);
    t.field("showDarkMask", &Level::showDarkMask);
    t.field("CrlBtnPosWrong", &Level::CrlBtnPosWrong);
    t.field("alphaCharacter", &Level::alphaCharacter);
    t.field("showDownBtn", &Level::showDownBtn);
    t.field("door", &Level::door);
    t.field("descTextMesh", &Level::descTextMesh);
    t.field("thoughtlessWins", &Level::thoughtlessWins);
    t.operation("SetFeature", &Level::SetFeature);
    t.operation("DoorOpen", &Level::DoorOpen);
    t.operation("DoorClose", &Level::DoorClose);
    t.operation("OnRelease", &Level::OnRelease);
    t.operation("ResetFeature", &Level::ResetFeature);
}

}  // namespace game
