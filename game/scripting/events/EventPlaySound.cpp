/*
 * Turns the chosen sound type into its string name and asks the SoundManager to play it; no handle
 * is kept here to stop it by.
 */
#include "game/scripting/events/EventPlaySound.h"

#include "engine/reflect/Reflect.h"
#include "game/services/SoundManager.h"

namespace game {

void EventPlaySound::PlaySound() { SoundManager::Instance(world())->PlayAudio(ToString(soundType), false, 1.0f); }

TRICKDOOR_REFLECT(EventPlaySound) {
    t.field("soundType", &EventPlaySound::soundType);
    t.operation("PlaySound", &EventPlaySound::PlaySound);
}

}  // namespace game
