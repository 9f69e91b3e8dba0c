#pragma once
// Plays one sound effect once, at volume 1.
#include "engine/scene/Component.h"
#include "game/services/ESoundType.h"

namespace game {

class EventPlaySound : public eng::Behaviour {
public:
    ESoundType soundType = ESoundType::Button_UI;

    void PlaySound();
};

}  // namespace game
