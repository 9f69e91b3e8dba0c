/*
 * Attaches the game camera to the current character with this component as the owner, and
 * remembers the camera so that OnDestroy can hand it back under the same owner.
 */
#include "game/scripting/events/EventCameraFollowPlayer.h"

#include "engine/reflect/Reflect.h"
#include "game/player/GameCamera.h"
#include "game/scripting/events/PlayerAccess.h"
#include "game/scripting/events/ScriptError.h"

namespace game {

void EventCameraFollowPlayer::Follow() {
    Character* character = currentCharacter(world());
    if (!character) {
        levelDataError(*this, "there is no character to follow");
        return;
    }
    GameCamera* camera = GameCamera::Instance(world());
    camera->AttachTo(character->transform(), this);
    // Set only after the attach, so OnDestroy has nothing to return when no character was found.
    camera_.reset(camera);
}

void EventCameraFollowPlayer::OnDestroy() {
    if (GameCamera* camera = camera_.get()) camera->ReturnCameraHome(this);
}

TRICKDOOR_REFLECT(EventCameraFollowPlayer) { t.operation("Follow", &EventCameraFollowPlayer::Follow); }

}  // namespace game
