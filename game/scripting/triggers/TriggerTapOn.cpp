#include "game/scripting/triggers/TriggerTapOn.h"
#include "engine/host/EngineContext.h"

#include "engine/input/Gesture.h"
#include "engine/io/Log.h"
#include "engine/reflect/Reflect.h"
#include "game/core/GameCtrl.h"
#include "game/player/Character.h"

namespace game {

void TriggerTapOn::InitTrigger() {
    TriggerBase::InitTrigger();
    // Set before the first registration so that later enables may register again; an OnEnable that
    // comes before initialisation does nothing.
    initialised_ = true;
    addGesture();
}

void TriggerTapOn::OnEnable() {
    // The tapGesture test keeps a second recogniser from being added while one is registered.
    if (initialised_ && isTapOnUnit && !tapGesture) addGesture();
}

void TriggerTapOn::addGesture() {
    eng::GameObject* watched = nullptr;
    if (isTapOnUnit) {
        if (Character* character = GameCtrl::Instance(world())->curCharacter.get()) watched = &character->gameObject();
    } else {
        watched = tapOnObject.get();
    }
    // Without a watched object a tap anywhere would count: react to nothing instead.
    if (!watched) {
        levelDataError(isTapOnUnit ? "has no character to watch" : "has no tapOnObject");
        return;
    }
    watched_.reset(watched);
    tapGesture = std::make_shared<eng::TapGesture>(watched);
    eng::Handle<TriggerTapOn> self(this);
    tapGesture->onStateChanged([self](eng::Gesture& g, eng::GestureState s) {
        if (TriggerTapOn* t = self.get()) t->TapGestureUpdated(g, s);
    });
    engine().gestures.add(tapGesture);
}

void TriggerTapOn::TapGestureUpdated(eng::Gesture&, eng::GestureState state) {
    if (state != eng::GestureState::Ended) return;
    const eng::GameObject* watched = watched_.get();
    engine().log.info("Tapped on " + (watched ? watched->name() : std::string("(gone)")));
    if (enabled()) OnTrigger();
}

void TriggerTapOn::removeGesture() {
    if (!tapGesture) return;
    engine().gestures.remove(tapGesture.get());
    tapGesture.reset();
}

void TriggerTapOn::OnDisable() {
    engine().log.info("移除 gesture update");
    removeGesture();
}

void TriggerTapOn::OnDestroy() { removeGesture(); }

TRICKDOOR_REFLECT(TriggerTapOn) {
    t.base<TriggerBase>();
    t.field("tapOnObject", &TriggerTapOn::tapOnObject);
    t.field("isTapOnUnit", &TriggerTapOn::isTapOnUnit);
}

}  // namespace game
