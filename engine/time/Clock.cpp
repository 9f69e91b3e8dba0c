#include "engine/time/Clock.h"

#include "engine/time/Routine.h"

namespace eng {

void Time::beginFrame(float realSeconds) {
    Time& t = *this;
    ++t.frame_;
    t.realDelta_ = realSeconds;
    t.realTime_ += realSeconds;
    t.deltaTime_ = realSeconds * t.timeScale_;
    t.gameTime_ += t.deltaTime_;
}

void Time::setInFixedStep(bool on) {
    Time& t = *this;
    if (on && !t.inFixed_) { t.savedDelta_ = t.deltaTime_; t.deltaTime_ = kFixedDeltaTime; }
    if (!on && t.inFixed_) t.deltaTime_ = t.savedDelta_;
    t.inFixed_ = on;
}

void Time::reset() {
    Time& t = *this;
    t.deltaTime_ = t.realDelta_ = t.savedDelta_ = 0;
    t.timeScale_ = 1;
    t.gameTime_ = t.realTime_ = 0;
    t.frame_ = 0;
    t.inFixed_ = false;
}

namespace detail {
double gameTimeNow(const Routine::promise_type& p) { return p.clock->time(); }
double realTimeNow(const Routine::promise_type& p) { return p.clock->realtimeSinceStartup(); }
uint64_t frameNow(const Routine::promise_type& p) { return p.clock->frameCount(); }
}  // namespace detail

}  // namespace eng
