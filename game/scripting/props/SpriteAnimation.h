#pragma once
// Loops the sprite renderer on its object through a list of pictures, one every `rate` seconds.
#include <string>
#include <vector>

#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Component.h"

namespace game {

class SpriteAnimation : public eng::Behaviour {
public:
    std::vector<std::string> sprites;  // resource paths
    float rate = 0.5f;                 // seconds per frame
    eng::Handle<eng::SpriteRenderer> sr;  // run-time
    int curIndex = 0;                     // run-time

    void Start() override;
    void SetImageAnimation();
};

}  // namespace game
