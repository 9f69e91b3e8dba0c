/*
 * Ties a firing attempt to the pause-close event of this world's EventManager. The subscription is
 * taken in OnEnable and dropped in OnDisable, so events raised while the component is disabled are
 * missed, not queued.
 */
#include "game/scripting/triggers/TriggerOnPausePanelClose.h"

#include "engine/reflect/Reflect.h"
#include "game/core/UConst.h"

namespace game {

void TriggerOnPausePanelClose::OnEnable() { listener_ = EventManager::Instance(world())->Register(UConst::Event_Pause_Close, NBEvent::EventHandler::bind(this, &TriggerOnPausePanelClose::OnPausePanelClose)); }
void TriggerOnPausePanelClose::OnDisable() { listener_.reset(); }

void TriggerOnPausePanelClose::OnPausePanelClose(const std::any&, const NBEvent::Event&) { OnTrigger(); }

TRICKDOOR_REFLECT(TriggerOnPausePanelClose) { t.base<TriggerBase>(); }

}  // namespace game
