#include "game/core/SplashVideo.h"

#include <algorithm>

#include "engine/host/EngineContext.h"
#include "engine/host/SceneManager.h"
#include "engine/input/Input.h"
#include "engine/input/Key.h"
#include "engine/io/Log.h"
#include "engine/reflect/Reflect.h"
#include "engine/scene/GameObject.h"
#include "engine/video/VideoPlayer.h"

namespace game {

TRICKDOOR_REFLECT(SplashVideo) {
    t.field("videoUrl", &SplashVideo::videoUrl);
    t.field("mainScene", &SplashVideo::mainScene);
    t.operation("LoadMainScene", &SplashVideo::LoadMainScene);
}

namespace {
// A key, a mouse button, a finger or a pad's button went down this frame.
bool anyPress(const eng::Input& input) {
    if (input.anyKeyDown()) return true;
    const auto& events = input.pointerEvents();
    if (std::any_of(events.begin(), events.end(), [](const eng::PointerEvent& e) { return e.type == eng::PointerEventType::Down; }))
        return true;
    for (int b = 0; b < int(eng::PadButton::StickLeft); ++b)
        if (input.getPadButtonDown(eng::PadButton(b))) return true;
    return false;
}
}  // namespace

eng::VideoPlayer* SplashVideo::player() const { return gameObject().GetComponentInChildren<eng::VideoPlayer>(); }

void SplashVideo::Start() {
    eng::VideoPlayer* video = player();
    if (!video) {
        engine().log.error("SplashVideo: no VideoPlayer to play \"" + videoUrl + "\" on");
        LoadMainScene();
        return;
    }
    video->url = videoUrl;
    video->finished = [this](bool) { LoadMainScene(); };
    video->Play();
}

void SplashVideo::Update() {
    if (leaving_ || !anyPress(engine().input)) return;
    engine().log.info("start-up video skipped");
    if (eng::VideoPlayer* video = player()) video->Stop();
    LoadMainScene();
}

void SplashVideo::LoadMainScene() {
    if (leaving_) return;
    leaving_ = true;
    engine().scenes.loadScene(mainScene);
}

}  // namespace game
