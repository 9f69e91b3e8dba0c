#include "engine/host/HeadlessDriver.h"
#include "engine/host/EngineContext.h"

#include <memory>

#include "engine/audio/AudioSystem.h"
#include "engine/host/Frame.h"
#include "engine/host/Platform.h"
#include "engine/host/SceneManager.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/Renderer.h"

namespace eng {

HeadlessDriver::HeadlessDriver(EngineContext& engine, const CommandLine& cl)
    : engine_(engine), frames_(cl.frames), frameTime_(cl.headlessFrameTime()) {
    CommandLine headless = cl;
    headless.headless = true;
    engine_.platform.configure(headless);
    // Test machines have loopback only; a headless run plays as if connected unless told not to.
    if (cl.network == NetworkOverride::None) engine_.platform.setNetworkOverride(NetworkOverride::Online);
    if (engine_.audio.device() == AudioSystem::Device::Output) engine_.audio.close();
    engine_.audio.open(true);
    if (!engine_.renderer().isNull() || engine_.renderer().outputSize() != engine_.platform.screenSize())
        engine_.installRenderer(std::make_unique<NullRenderer>(engine_.platform.screenSize()));
}

int HeadlessDriver::run(std::optional<int> frames) {
    const std::optional<int> limit = frames ? frames : frames_;
    stopped_ = false;
    exitCode_ = 0;
    for (int n = 0; !limit || n < *limit; ++n) {
        if (stopped_ || engine_.platform.quitRequested()) break;
        if (hook_) hook_(framesRun_);
        engine_.scenes.setFrameRunning(true);
        engine_.frame.run(frameTime_);
        engine_.scenes.setFrameRunning(false);
        engine_.scenes.runPending();
        ++framesRun_;
    }
    return exitCode_;
}

void HeadlessDriver::stop(int exitCode) {
    stopped_ = true;
    exitCode_ = exitCode;
}

}  // namespace eng
