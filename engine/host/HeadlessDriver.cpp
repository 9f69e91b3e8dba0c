/*
 * Plays the game in a loop of frames of equal length, without a window. The constructor puts
 * platform, sound and renderer into their headless form; run() then calls the frame hook,
 * Frame::run and any scene loads held back meanwhile.
 */
#include "engine/host/HeadlessDriver.h"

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
    Platform::configure(headless);
    // Test machines have loopback only; a headless run plays as if connected unless told not to.
    if (cl.network == NetworkOverride::None) Platform::setNetworkOverride(NetworkOverride::Online);
    if (AudioSystem::device() == AudioSystem::Device::OpenAL) AudioSystem::close();
    AudioSystem::open(true);
    if (!Renderer::current().isNull() || Renderer::current().outputSize() != Platform::screenSize())
        Renderer::install(std::make_unique<NullRenderer>(Platform::screenSize()));
}

int HeadlessDriver::run(std::optional<int> frames) {
    // A limit of 0 runs no frame, and without any limit only stop() or a quit request ends the
    // loop.
    const std::optional<int> limit = frames ? frames : frames_;
    stopped_ = false;
    exitCode_ = 0;
    for (int n = 0; !limit || n < *limit; ++n) {
        if (stopped_ || Platform::quitRequested()) break;
        // Still outside the frame flag, so a scene the hook loads is built before this frame
        // starts. framesRun_ keeps counting over several run() calls.
        if (hook_) hook_(framesRun_);
        SceneManager::setFrameRunning(true);
        Frame::run(frameTime_);
        SceneManager::setFrameRunning(false);
        SceneManager::runPending();
        ++framesRun_;
    }
    return exitCode_;
}

void HeadlessDriver::stop(int exitCode) {
    stopped_ = true;
    exitCode_ = exitCode;
}

}  // namespace eng
