#pragma once
// The root of every level resource: the level's switches (tricks of body, controls and camera),
// applied to the shared character, controls, play panel and camera when the level starts and put
// back when it is released, the character's start and the level's door.
#include <glm/glm.hpp>
#include <optional>

#include "engine/render/TextMesh.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Handle.h"
#include "game/core/LevelData.h"
#include "game/core/ThoughtlessWins.h"

namespace game {

class Door;

class Level : public eng::Component {
public:
    eng::Handle<eng::GameObject> unitPos;  // marker of the character's start
    bool UnitCanDrag = false;
    bool EnableUICtrlBtn = true;
    float MoveSpeedMultiply = 1;
    float GravityScaleMultiply = 1;
    float JumpPowerMultiply = 1;
    float defaultUnitSize = 1;
    bool CanCtrlOnPause = false;
    bool MoveReverse = false;
    bool MoveBug = false;
    bool DoorOpenOnStart = false;
    float CameraRotZ = 0;
    float CameraSizeMultiply = 1;
    bool CameraFollowPlayer = false;
    glm::vec3 CamearFollowResetValue{0, 0, -10};
    bool ReverseGravity = false;
    bool allowDoubleJump = false;
    bool allowMultiJump = false;
    bool tapUnitJump = false;
    bool showDarkMask = false;
    bool CrlBtnPosWrong = false;
    bool alphaCharacter = false;
    // The on-screen down button (drop through one-way platforms, climb down ladders) is shown
    // only in levels that need it; the S key works everywhere.
    bool showDownBtn = false;
    eng::Handle<Door> door;
    eng::Handle<eng::TextMesh> descTextMesh;
    // The thoughtless strategies this level's trick lets win, with the reasons; read by the
    // level check only, nothing in play.
    ThoughtlessWins thoughtlessWins;
    std::optional<LevelData> levelData;  // set by Init

    // Title text "<id>.<title>", then the level's switches.
    void Init(const LevelData& _ld);
    void SetFeature();
    // World position of unitPos; the origin when it is not set.
    glm::vec3 GetStartPos() const;
    void DoorOpen();
    void DoorClose();
    void OnRelease();
    void ResetFeature();

    // The following camera, every frame.
    void Update() override;
};

}  // namespace game
