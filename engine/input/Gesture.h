#pragma once
// Gesture recognisers: they watch the pointers that no UI widget caught and report their state
// changes through a callback. They live in the GestureManager while added to it.
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/input/Input.h"

namespace eng {

class GestureManager;
class Time;
class WorldPick;

enum class GestureState {
    Idle,       // waiting for a pointer
    Possible,   // a pointer is down and may become the gesture
    Began,      // a continuous gesture started
    Changed,    // a continuous gesture is executing (the pointer moved)
    Ended,      // recognised (a tap), or a continuous gesture finished
    Cancelled,
    Failed,
};

std::string_view gestureStateName(GestureState state);

class Gesture {
public:
    using StateCallback = std::function<void(Gesture&, GestureState)>;

    virtual ~Gesture() = default;
    GestureState state() const { return state_; }
    // Called on every change of state, with the new state.
    void onStateChanged(StateCallback fn) { callback_ = std::move(fn); }
    // Window pixel of the pointer that drives the gesture.
    glm::vec2 focusPoint() const { return focus_; }
    PointerId pointer() const { return pointer_; }

    // Driven by the GestureManager: each uncaught pointer event of the frame in order, then
    // once per frame. The manager is the one the gesture was added to.
    virtual void pointerEvent(const PointerEvent& event, const GestureManager& manager) = 0;
    virtual void frame(double now) {}
    // Forgets a pointer in progress, without a state report (removal from the manager).
    virtual void cancel();

protected:
    void setState(GestureState s);
    GestureState state_ = GestureState::Idle;
    glm::vec2 focus_{0};
    PointerId pointer_ = kNoPointer;

private:
    StateCallback callback_;
};

class GestureManager {
public:
    // Reads the pointers from `input` and stamps gesture frames with the real time of `time`;
    // gestures find the objects under a pointer through `pick`.
    GestureManager(const Input& input, const Time& time, const WorldPick& pick);
    GestureManager(const GestureManager&) = delete;
    GestureManager& operator=(const GestureManager&) = delete;

    void add(std::shared_ptr<Gesture> gesture);
    void remove(Gesture* gesture);
    bool contains(const Gesture* gesture) const;
    size_t count() const;
    void clear();
    // Feeds this frame's pointer events (minus those caught by UI) to every gesture. Called once
    // per frame after the UI has seen the pointers.
    void update();

    // Gesture distances are in "distance units" of about a centimetre on a phone: a sixth and
    // a half of the screen's short side.
    float pixelsPerDistanceUnit() const;
    const WorldPick& pick() const { return pick_; }

private:
    const Input& input_;
    const Time& time_;
    const WorldPick& pick_;
    std::vector<std::shared_ptr<Gesture>> gestures_;
    std::vector<std::shared_ptr<Gesture>> copies_;  // the per-frame copy (a stack, see update())
};

}  // namespace eng
