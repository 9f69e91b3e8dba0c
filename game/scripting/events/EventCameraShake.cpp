#include "game/scripting/events/EventCameraShake.h"

#include "engine/reflect/Reflect.h"
#include "game/player/GameCamera.h"
#include "game/scripting/events/ScriptError.h"

namespace game {

void EventCameraShake::Start() {
    if (shakerOnStart) CameraShake();
}

void EventCameraShake::OnDisable() {
    // Ended at the close of its current round, which comes back to where the camera was: a shake
    // cut off mid-way would leave the view off by up to its strength.
    shakeTweener.kill(true);
}

void EventCameraShake::CameraShake() {
    eng::Camera* camera = GameCamera::Instance(world())->curCamera.get();
    if (!camera) {
        levelDataError(*this, "there is no game camera to shake");
        return;
    }
    shakeTweener.kill(true);  // shaken again: from home, not from where the last shake had got to
    shakeTweener = eng::Tween::shakePosition(camera->transform(), 0.1f, 0.75f, 16, 1.0f, false, false).setLoops(-1);
}

TRICKDOOR_REFLECT(EventCameraShake) {
    t.field("shakerOnStart", &EventCameraShake::shakerOnStart);
    t.operation("CameraShake", &EventCameraShake::CameraShake);
}

}  // namespace game
