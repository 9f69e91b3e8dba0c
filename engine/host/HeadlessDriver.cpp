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

HeadlessDriver::HeadlessDriver(const CommandLine& cl) : frames_(cl.frames), frameTime_(cl.headlessFrameTime()) {
    CommandLine headless = cl;
    headless.headless = true;
    engine().platform.configure(headless);
    // Test machines have loopback only; a headless run plays as if connected unless told not to.
    if (cl.network == NetworkOverride::None) engine().platform.setNetworkOverride(NetworkOverride::Online);
    if (engine().audio.device() == AudioSystem::Device::OpenAL) engine().audio.close();
    engine().audio.open(true);
    if (!engine().renderer().isNull() || engine().renderer().outputSize() != engine().platform.screenSize())
        engine().installRenderer(std::make_unique<NullRenderer>(engine().platform.screenSize()));
}

int HeadlessDriver::run(std::optional<int> frames) {
    const std::optional<int> limit = frames ? frames : frames_;
    stopped_ = false;
    exitCode_ = 0;
    for (int n = 0; !limit || n < *limit; ++n) {
        if (stopped_ || engine().platform.quitRequested()) break;
        if (hook_) hook_(framesRun_);
        engine().scenes.setFrameRunning(true);
        engine().frame.run(frameTime_);
        engine().scenes.setFrameRunning(false);
        engine().scenes.runPending();
        ++framesRun_;
    }
    return exitCode_;
}

void HeadlessDriver::stop(int exitCode) {
    stopped_ = true;
    exitCode_ = exitCode;
}

}  // namespace eng
