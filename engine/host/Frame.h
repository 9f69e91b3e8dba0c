#pragma once
// The order of one frame, written in one place.
#include <functional>

namespace eng {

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
    // Runs one frame of `realSeconds` real time. `draw` runs between the late hooks and the
    // end-of-frame routines (the null back end passes nothing).
    static void run(float realSeconds, const std::function<void()>& draw = {});
    // Forgets the fixed-step remainder (a new session, a test).
    static void reset();
    // Number of fixed steps the last frame ran.
    static int lastFixedSteps();
    // Told the start of every phase (tests that pin the order); empty: none.
    static void setPhaseObserver(std::function<void(FramePhase)> observer);

private:
    static Frame& self();
    double fixedRemainder_ = 0.0;
    int fixedSteps_ = 0;
    std::function<void(FramePhase)> observer_;
};

}  // namespace eng
