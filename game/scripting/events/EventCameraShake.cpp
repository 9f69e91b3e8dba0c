/*
 * Starts a looping tween on the game camera's transform, either from Start or through the
 * CameraShake operation, and keeps its handle so that OnDisable can end it.
 */
#include "game/scripting/events/EventCameraShake.h"

#include "engine/reflect/Reflect.h"
#include "game/player/GameCamera.h"
#include "game/scripting/events/ScriptError.h"

namespace game {

void EventCameraShake::Start() {
    if (shakerOnStart) CameraShake();
}

void EventCameraShake::OnDisable() {
    // The camera stays wherever the shake had moved it.
    shakeTweener.kill(false);
}

void EventCameraShake::CameraShake() {
    eng::Camera* camera = GameCamera::Instance(world())->curCamera.get();
    if (!camera) {
        levelDataError(*this, "there is no game camera to shake");
        return;
    }
    // A loop count of -1 repeats without end, so the shake lasts until the tween is killed through
    // this handle.
    shakeTweener = eng::Tween::shakePosition(camera->transform(), 0.1f, 0.75f, 16, 1.0f, false, false).setLoops(-1);
}

TRICKDOOR_REFLECT(EventCameraShake) {
    t.field("shakerOnStart", &EventCameraShake::shakerOnStart);
    t.operation("CameraShake", &EventCameraShake::CameraShake);
}

}  // namespace game
