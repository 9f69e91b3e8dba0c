/*
 * Asks the sound manager of this component's world afresh each time, so no sound state is cached
 * here.
 */
#include "game/scripting/triggers/ConditionSoundClose.h"

#include "engine/reflect/Reflect.h"
#include "game/services/SoundManager.h"

namespace game {

bool ConditionSoundClose::VerifyCondition() { return !SoundManager::Instance(world())->SoundOpen(); }

TRICKDOOR_REFLECT(ConditionSoundClose) { t.base<BaseCondition>(); }

}  // namespace game
