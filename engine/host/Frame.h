#pragma once
// The order of one frame, written in one place.
#include <functional>

namespace eng {

class Frame {
public:
    // Runs one frame of `realSeconds` real time. `draw` runs between the late hooks and the
    // end-of-frame routines (the null back end passes nothing).
    static void run(float realSeconds, const std::function<void()>& draw = {});
    // Forgets the fixed-step remainder (a new session, a test).
    static void reset();
    // Number of fixed steps the last frame ran.
    static int lastFixedSteps();

private:
    static Frame& self();
    double fixedRemainder_ = 0.0;
    int fixedSteps_ = 0;
};

}  // namespace eng
