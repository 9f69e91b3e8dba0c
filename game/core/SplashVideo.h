#pragma once
// The launcher's start-up movie: plays `videoUrl` on the VideoPlayer of its object or below it
// (full screen, white around the picture), then loads `mainScene`. Any key, click, touch or pad
// button cuts it short (unless `canSkip` is off); a movie that cannot be played goes straight on
// (its player says why). With `loadInBackground` the main scene is asked for at the start, held
// back while the movie plays and let in when it ends: the HYKB launcher's way.
#include <memory>
#include <string>

#include "engine/scene/Component.h"

namespace eng {
class VideoPlayer;
struct SceneLoadOperation;
}

namespace game {

class SplashVideo : public eng::Component {
public:
    std::string videoUrl = "Video/Startup";
    std::string mainScene = "Main";
    bool loadInBackground = false;
    bool canSkip = true;

    void Start() override;
    void Update() override;
    void LoadMainScene();

private:
    eng::VideoPlayer* player() const;
    bool leaving_ = false;
    std::shared_ptr<eng::SceneLoadOperation> gameScene_;
};

}  // namespace game
