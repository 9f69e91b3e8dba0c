#pragma once
// The order of one frame, written in one place.
#include <functional>

namespace eng {

class EngineContext;

// The phases of a frame, in their order.
enum class FramePhase {
    Input,       // keys, pointers and touches; UI pointer events; gestures
    FixedStep,   // once per fixed step: fixed hooks, physics, contact reports
    Update,      // frame hooks
    Scheduled,   // delayed calls, timers, routines waiting on time or the next frame
    Tweens,
    LateUpdate,  // late hooks
    Draw,
    Http,        // web answers
    Audio,       // sound bookkeeping
    EndOfFrame,  // routines waiting for the end of the frame
    Deletions,   // what was destroyed this frame goes
};
const char* framePhaseName(FramePhase phase);

class Frame {
public:
    explicit Frame(EngineContext& engine) : engine_(engine) {}

    // Runs one frame of `realSeconds` real time. `draw` runs between the late hooks and the
    // end-of-frame routines (the null back end passes nothing).
    void run(float realSeconds, const std::function<void()>& draw = {});
    // Forgets the fixed-step remainder (a new session, a test).
    void reset();
    // Number of fixed steps the last frame ran.
    int lastFixedSteps() const { return fixedSteps_; }
    // Told the start of every phase (tests that pin the order); empty: none.
    void setPhaseObserver(std::function<void(FramePhase)> observer);

private:
    EngineContext& engine_;
    double fixedRemainder_ = 0.0;
    int fixedSteps_ = 0;
    std::function<void(FramePhase)> observer_;
};

}  // namespace eng
