#pragma once
// The one clock: game time (frame time x time scale), real time, fixed step, frame counter.
#include <cstdint>

namespace eng {

class Time {
public:
    static constexpr float kFixedDeltaTime = 0.02f;

    float deltaTime() const { return deltaTime_; }            // game seconds of this frame
    float unscaledDeltaTime() const { return realDelta_; }    // real seconds of this frame
    double time() const { return gameTime_; }                 // game seconds since start
    double realtimeSinceStartup() const { return realTime_; }
    float timeScale() const { return timeScale_; }
    void setTimeScale(float s) { timeScale_ = s < 0 ? 0 : s; }
    float fixedDeltaTime() const { return kFixedDeltaTime; }
    uint64_t frameCount() const { return frame_; }
    int targetFrameRate() const { return targetFps_; }
    void setTargetFrameRate(int fps) { targetFps_ = fps; }
    // True while fixed-step hooks run (deltaTime then reads the fixed step).
    bool inFixedStep() const { return inFixed_; }

    // Driven by the frame function only.
    void beginFrame(float realSeconds);
    void setInFixedStep(bool on);
    void reset();

private:
    float deltaTime_ = 0, realDelta_ = 0, timeScale_ = 1, savedDelta_ = 0;
    double gameTime_ = 0, realTime_ = 0;
    uint64_t frame_ = 0;
    int targetFps_ = 60;
    bool inFixed_ = false;
};

}  // namespace eng
