#pragma once
// Runs the game without a window: fixed frame time, null renderer, null audio. Replays and
// tests drive input through the frame hook.
#include <cstdint>
#include <functional>
#include <optional>

#include "engine/host/CommandLine.h"

namespace eng {

class EngineContext;

class HeadlessDriver {
public:
    // Runs the frames of that context. Takes --fps, --frames, --size and the platform overrides;
    // the network reads as online unless --offline says otherwise.
    explicit HeadlessDriver(EngineContext& engine, const CommandLine& commandLine = {});

    EngineContext& engine() const { return engine_; }

    // Runs before each frame, with the number of frames already run.
    using FrameHook = std::function<void(uint64_t frame)>;
    void setFrameHook(FrameHook hook) { hook_ = std::move(hook); }

    float frameTime() const { return frameTime_; }
    void setFrameTime(float seconds) { frameTime_ = seconds > 0 ? seconds : frameTime_; }

    // Runs `frames` frames (else --frames, else without end) or until stop() or Platform::quit().
    // Returns the exit code given to stop(), 0 otherwise.
    int run(std::optional<int> frames = std::nullopt);
    // Ends the run after the current frame.
    void stop(int exitCode = 0);
    bool stopped() const { return stopped_; }
    uint64_t framesRun() const { return framesRun_; }

private:
    EngineContext& engine_;
    std::optional<int> frames_;
    float frameTime_;
    FrameHook hook_;
    bool stopped_ = false;
    int exitCode_ = 0;
    uint64_t framesRun_ = 0;
};

}  // namespace eng
