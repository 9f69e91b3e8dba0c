#include "engine/time/Clock.h"

#include "engine/time/Routine.h"

namespace eng {

void Time::beginFrame(float realSeconds) {
    ++frame_;
    realDelta_ = realSeconds;
    realTime_ += realSeconds;
    deltaTime_ = realSeconds * timeScale_;
    gameTime_ += deltaTime_;
}

void Time::setInFixedStep(bool on) {
    if (on && !inFixed_) { savedDelta_ = deltaTime_; deltaTime_ = kFixedDeltaTime; }
    if (!on && inFixed_) deltaTime_ = savedDelta_;
    inFixed_ = on;
}

void Time::reset() {
    deltaTime_ = realDelta_ = savedDelta_ = 0;
    timeScale_ = 1;
    gameTime_ = realTime_ = 0;
    frame_ = 0;
    inFixed_ = false;
}

namespace detail {
double gameTimeNow() { return Time::time(); }
double realTimeNow() { return Time::realtimeSinceStartup(); }
uint64_t frameNow() { return Time::frameCount(); }
}  // namespace detail

}  // namespace eng
