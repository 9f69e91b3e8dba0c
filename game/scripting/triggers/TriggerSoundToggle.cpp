/*
 * Compares the current sound switch with a wanted state and attempts to fire on a match. The check
 * runs on each sound-toggle event while enabled and, if asked for, once at initialisation.
 */
#include "game/scripting/triggers/TriggerSoundToggle.h"

#include "engine/reflect/Reflect.h"
#include "game/core/UConst.h"
#include "game/services/SoundManager.h"

TRICKDOOR_ENUM_NAMES(game::ESoundToggle, {"On", 0}, {"Off", 1});

namespace game {

void TriggerSoundToggle::InitTrigger() {
    TriggerBase::InitTrigger();
    if (triggerOnStart) Judge();
}

void TriggerSoundToggle::OnEnable() {
    listener_ = EventManager::Instance(world())->Register(UConst::Event_Sound_Toggle, NBEvent::EventHandler::bind(this, &TriggerSoundToggle::OnSoundToggle));
}
void TriggerSoundToggle::OnDisable() { listener_.reset(); }

// The event's arguments are ignored: Judge asks SoundManager, so the switch must already hold its
// new value when the event is raised.
void TriggerSoundToggle::OnSoundToggle(const std::any&, const NBEvent::Event&) { Judge(); }

// With triggerOn Off, a toggle that leaves sound muted fires and one that leaves it open does
// nothing.
void TriggerSoundToggle::Judge() {
    const bool soundOpen = SoundManager::Instance(world())->SoundOpen();
    if ((soundOpen && triggerOn == ESoundToggle::On) || (!soundOpen && triggerOn == ESoundToggle::Off)) OnTrigger();
}

TRICKDOOR_REFLECT(TriggerSoundToggle) {
    t.base<TriggerBase>();
    t.field("triggerOnStart", &TriggerSoundToggle::triggerOnStart);
    t.field("triggerOn", &TriggerSoundToggle::triggerOn);
}

}  // namespace game
