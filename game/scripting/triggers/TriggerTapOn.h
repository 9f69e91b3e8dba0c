#pragma once
// Fires when the player taps the watched object: the character when `isTapOnUnit` is set,
// otherwise `tapOnObject`. Disabling it removes the recogniser for the rest of the level, except
// on the character: its trigger lives across levels and is switched on again by every level that
// lets the player tap the character, so it listens again each time it is enabled.
#include <memory>

#include "engine/input/TapGesture.h"
#include "engine/scene/GameObject.h"
#include "game/scripting/triggers/TriggerBase.h"

namespace game {

class TriggerTapOn : public TriggerBase {
public:
    eng::Handle<eng::GameObject> tapOnObject;
    bool isTapOnUnit = false;
    std::shared_ptr<eng::TapGesture> tapGesture;  // run-time

    void InitTrigger() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    void TapGestureUpdated(eng::Gesture& gesture, eng::GestureState state);

private:
    void addGesture();
    void removeGesture();
    eng::Handle<eng::GameObject> watched_;
    bool initialised_ = false;
};

}  // namespace game
