#pragma once
// The one clock: game time (frame time x time scale), real time, fixed step, frame counter.
#include <cstdint>

namespace eng {

class Time {
public:
    static constexpr float kFixedDeltaTime = 0.02f;

    static float deltaTime() { return deltaTime_; }            // game seconds of this frame
    static float unscaledDeltaTime() { return realDelta_; }    // real seconds of this frame
    static double time() { return gameTime_; }                 // game seconds since start
    static double realtimeSinceStartup() { return realTime_; }
    static float timeScale() { return timeScale_; }
    static void setTimeScale(float s) { timeScale_ = s < 0 ? 0 : s; }
    static float fixedDeltaTime() { return kFixedDeltaTime; }
    static uint64_t frameCount() { return frame_; }
    static int targetFrameRate() { return targetFps_; }
    static void setTargetFrameRate(int fps) { targetFps_ = fps; }
    // True while fixed-step hooks run (deltaTime then reads the fixed step).
    static bool inFixedStep() { return inFixed_; }

    // Driven by the frame function only.
    static void beginFrame(float realSeconds);
    static void setInFixedStep(bool on);
    static void reset();

private:
    static inline float deltaTime_ = 0, realDelta_ = 0, timeScale_ = 1, savedDelta_ = 0;
    static inline double gameTime_ = 0, realTime_ = 0;
    static inline uint64_t frame_ = 0;
    static inline int targetFps_ = 60;
    static inline bool inFixed_ = false;
};

}  // namespace eng
