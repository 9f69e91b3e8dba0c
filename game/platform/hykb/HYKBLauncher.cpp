// HYKBManager's launcher part: the start-up movie while the main scene waits to be let in.
#include <string>

#include "engine/host/EngineContext.h"
#include "engine/host/SceneManager.h"
#include "engine/io/Log.h"
#include "engine/reflect/Reflect.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Clock.h"
#include "engine/ui/UIImage.h"
#include "engine/video/VideoPlayer.h"
#include "game/platform/hykb/HYKBManager.h"

namespace game {

namespace {
std::string seconds(const eng::EngineContext& engine) { return std::to_string(engine.time.realtimeSinceStartup()); }
}  // namespace

void HYKBManager::describeLauncher(eng::TypeBuilder<HYKBManager>& t) {
    t.field("videoUrl", &HYKBManager::videoUrl);
    t.field("mainScene", &HYKBManager::mainScene);
    t.field("bgImage", &HYKBManager::bgImage);
    t.field("videoPlayer", &HYKBManager::videoPlayer);
    t.operation("LoadMainScene", &HYKBManager::LoadMainScene);
    t.operation("PlayMovie", &HYKBManager::PlayMovie);
    t.operation("StopMovie", &HYKBManager::StopMovie);
}

void HYKBManager::Start() {
    engine().log.info("-----------开始异步加载场景: " + seconds(engine()));
    gameScene = engine().scenes.loadSceneAsync(mainScene, false);
    engine().log.info("-----------开始播放视频: " + seconds(engine()));
    eng::VideoPlayer* video = videoPlayer.get();
    if (!video) {
        engine().log.error("HYKBManager: no videoPlayer to play \"" + videoUrl + "\" on");
        LoadMainScene();
    } else {
        video->gameObject().SetActive(true);
        video->url = videoUrl;
        video->finished = [this](bool) {
            if (eng::UIImage* bg = bgImage.get()) bg->color = glm::vec4(1.0f);
            LoadMainScene();
        };
        video->Play();
    }
    SetFilePaths();
}

void HYKBManager::LoadMainScene() {
    if (!gameScene || gameScene->allowSceneActivation) return;
    engine().log.info("-----------切场景: " + seconds(engine()));
    gameScene->allowSceneActivation = true;  // built when the frame ends
}

void HYKBManager::PlayMovie() {
    eng::VideoPlayer* video = videoPlayer.get();
    if (!video) return;
    engine().log.info("开始播放视频");
    video->gameObject().SetActive(true);
    video->url = videoUrl;
    video->finished = [&log = engine().log](bool) { log.info("视频播放结束"); };
    video->Play();
}

void HYKBManager::StopMovie() {
    eng::VideoPlayer* video = videoPlayer.get();
    if (!video) return;
    video->Stop();
    video->gameObject().SetActive(false);
    // Switched off before its end the movie would never let the main scene in.
    LoadMainScene();
}

}  // namespace game
