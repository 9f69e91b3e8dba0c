#pragma once
// The launcher's start-up movie: plays `videoUrl` on the VideoPlayer of its object or below it
// (full screen, white around the picture), then loads `mainScene`. Any key, click, touch or pad
// button cuts it short; a movie that cannot be played goes straight on (its player says why).
#include <string>

#include "engine/scene/Component.h"

namespace eng {
class VideoPlayer;
}

namespace game {

class SplashVideo : public eng::Component {
public:
    std::string videoUrl = "Video/Startup";
    std::string mainScene = "Main";

    void Start() override;
    void Update() override;
    void LoadMainScene();

private:
    eng::VideoPlayer* player() const;
    bool leaving_ = false;
};

}  // namespace game
