/*
 * Ties a firing attempt to the unit-jump event of this world's EventManager. Holding the
 * subscription from OnEnable to OnDisable limits it to the enabled time; the event's arguments are
 * ignored.
 */
#include "game/scripting/triggers/TriggerOnUnitJump.h"

#include "engine/reflect/Reflect.h"
#include "game/core/UConst.h"

namespace game {

void TriggerOnUnitJump::OnEnable() { listener_ = EventManager::Instance(world())->Register(UConst::Event_Unit_Jump, NBEvent::EventHandler::bind(this, &TriggerOnUnitJump::OnUnitJump)); }
void TriggerOnUnitJump::OnDisable() { listener_.reset(); }

void TriggerOnUnitJump::OnUnitJump(const std::any&, const NBEvent::Event&) { OnTrigger(); }

TRICKDOOR_REFLECT(TriggerOnUnitJump) { t.base<TriggerBase>(); }

}  // namespace game
