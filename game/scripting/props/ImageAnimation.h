#pragma once
// Loops the UI image on its object through a list of pictures, one every `rate` seconds.
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/ui/UIImage.h"

namespace game {

class ImageAnimation : public eng::Behaviour {
public:
    std::vector<std::string> sprites;  // resource paths
    float rate = 0.5f;                 // seconds per frame
    eng::Handle<eng::UIImage> image;   // run-time
    int curIndex = 0;                  // run-time

    void Start() override;
    void SetImageAnimation();
};

}  // namespace game
