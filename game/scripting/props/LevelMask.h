#pragma once
// A scratch layer: while a finger is held and rubbed anywhere on the screen, the object under it
// goes if its name contains "mask".
#include <memory>

#include "engine/input/Gesture.h"
#include "engine/input/LongPressGesture.h"
#include "engine/scene/Component.h"

namespace game {

class LevelMask : public eng::Behaviour {
public:
    std::shared_ptr<eng::LongPressGesture> longPress;  // run-time

    void Start() override;
    void OnDisable() override;
    void LongPress_StateUpdated(eng::Gesture& gesture, eng::GestureState state);
};

}  // namespace game
