#include "engine/input/LongPressGesture.h"

#include <glm/geometric.hpp>

namespace eng {

void LongPressGesture::pointerEvent(const PointerEvent& e, const GestureManager& manager) {
    switch (e.type) {
    case PointerEventType::Down:
        if (press_ != 0) return;  // one pointer at a time
        press_ = e.press;
        pointer_ = e.id;
        startTime_ = e.time;
        start_ = focus_ = e.position;
        setState(GestureState::Possible);
        break;
    case PointerEventType::Move:
        if (e.press != press_) return;
        focus_ = e.position;
        if (state_ == GestureState::Possible) {
            if (glm::distance(e.position, start_) >= distanceLimit * manager.pixelsPerDistanceUnit()) {
                press_ = 0;
                setState(GestureState::Failed);
                state_ = GestureState::Idle;
            }
        } else if (state_ == GestureState::Began || state_ == GestureState::Changed) {
            state_ = GestureState::Began;  // every move reports "executing" again
            setState(GestureState::Changed);
        }
        break;
    case PointerEventType::Up:
        if (e.press != press_) return;
        press_ = 0;
        focus_ = e.position;
        setState(state_ == GestureState::Possible ? GestureState::Failed : GestureState::Ended);
        state_ = GestureState::Idle;
        break;
    }
}

// The 1e-6 slack keeps rounding from costing a frame: with a hold of 0.5, a press at 10.0 begins
// at 10.5.
void LongPressGesture::frame(double now) {
    if (press_ != 0 && state_ == GestureState::Possible && now - startTime_ + 1e-6 >= double(minimumHold))
        setState(GestureState::Began);
}

}  // namespace eng
