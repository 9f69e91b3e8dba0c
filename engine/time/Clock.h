#pragma once
// The one clock: game time (frame time x time scale), real time, fixed step, frame counter.
#include <cstdint>

namespace eng {

class Time {
public:
    static constexpr float kFixedDeltaTime = 0.02f;

    static float deltaTime() { return self().deltaTime_; }            // game seconds of this frame
    static float unscaledDeltaTime() { return self().realDelta_; }    // real seconds of this frame
    static double time() { return self().gameTime_; }                 // game seconds since start
    static double realtimeSinceStartup() { return self().realTime_; }
    static float timeScale() { return self().timeScale_; }
    static void setTimeScale(float s) { self().timeScale_ = s < 0 ? 0 : s; }
    static float fixedDeltaTime() { return kFixedDeltaTime; }
    static uint64_t frameCount() { return self().frame_; }
    static int targetFrameRate() { return self().targetFps_; }
    static void setTargetFrameRate(int fps) { self().targetFps_ = fps; }
    // True while fixed-step hooks run (deltaTime then reads the fixed step).
    static bool inFixedStep() { return self().inFixed_; }

    // Driven by the frame function only.
    static void beginFrame(float realSeconds);
    static void setInFixedStep(bool on);
    static void reset();

private:
    static Time& self();
    float deltaTime_ = 0, realDelta_ = 0, timeScale_ = 1, savedDelta_ = 0;
    double gameTime_ = 0, realTime_ = 0;
    uint64_t frame_ = 0;
    int targetFps_ = 60;
    bool inFixed_ = false;
};

}  // namespace eng
