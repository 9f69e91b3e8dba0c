#pragma once
// A long press anywhere on the screen: Began once a pointer has been held for `minimumHold` real
// seconds without moving more than `distanceLimit` distance units, Changed whenever it moves after
// that, Ended when it is released. Released or moved away before the hold: Failed.
#include <cstdint>

#include "engine/input/Gesture.h"

namespace eng {

class LongPressGesture : public Gesture {
public:
    float minimumHold = 0.5f;
    float distanceLimit = 0.5f;

    void pointerEvent(const PointerEvent& event, const GestureManager& manager) override;
    void frame(double now) override;
    void cancel() override {
        press_ = 0;
        Gesture::cancel();
    }

private:
    uint64_t press_ = 0;
    double startTime_ = 0;
    glm::vec2 start_{0};
};

}  // namespace eng
