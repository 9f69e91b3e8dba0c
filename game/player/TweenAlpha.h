#pragma once
// Fades the sprites of its object and its children from `from` to `to`: after `delay` seconds,
// over `duration` seconds of game time, once PlayForward is called. `value` is the opacity now.
#include "engine/scene/Component.h"

namespace game {

class TweenAlpha : public eng::Component {
public:
    float from = 1;
    float to = 0;
    float value = 1;     // current opacity
    float delay = 0;     // seconds before the fade begins
    float duration = 1;  // seconds the fade takes

    // Back to the start of the fade, and forward from there.
    virtual void ResetToBeginning();
    virtual void PlayForward();

    void Update() override;

private:
    void apply();
    bool playing_ = false;
    float elapsed_ = 0;
    float applied_ = -1;
};

}  // namespace game
