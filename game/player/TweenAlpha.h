#pragma once
// Grows into the full TweenAlpha (the alpha tween component on the character); keep these members.
#include "engine/scene/Component.h"

namespace game {

class TweenAlpha : public eng::Component {
public:
    float value = 1;     // current opacity
    float delay = 0;     // seconds before the fade begins
    float duration = 1;  // seconds the fade takes

    // Back to the start of the fade, and forward from there.
    virtual void ResetToBeginning() {}
    virtual void PlayForward() {}
};

}  // namespace game
