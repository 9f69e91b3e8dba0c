#include "engine/input/Gesture.h"

#include <algorithm>
#include <vector>

#include "engine/time/Clock.h"

namespace eng {

std::string_view gestureStateName(GestureState state) {
    switch (state) {
    case GestureState::Idle: return "Idle";
    case GestureState::Possible: return "Possible";
    case GestureState::Began: return "Began";
    case GestureState::Changed: return "Changed";
    case GestureState::Ended: return "Ended";
    case GestureState::Cancelled: return "Cancelled";
    case GestureState::Failed: return "Failed";
    }
    return "?";
}

void Gesture::setState(GestureState s) {
    if (s == state_) return;
    state_ = s;
    if (callback_) {
        StateCallback keep = callback_;  // the callback may replace itself
        keep(*this, s);
    }
}

void Gesture::cancel() {
    state_ = GestureState::Idle;  // quietly: its owner is the one removing it
    pointer_ = kNoPointer;
}

GestureManager::GestureManager(const Input& input, const Time& time, const WorldPick& pick)
    : input_(input), time_(time), pick_(pick) {}

void GestureManager::add(std::shared_ptr<Gesture> gesture) {
    if (!gesture || contains(gesture.get())) return;
    gestures_.push_back(std::move(gesture));
}

void GestureManager::remove(Gesture* gesture) {
    auto it = std::find_if(gestures_.begin(), gestures_.end(), [&](const auto& p) { return p.get() == gesture; });
    if (it == gestures_.end()) return;
    std::shared_ptr<Gesture> keep = *it;  // alive until its cancel callback has run
    gestures_.erase(it);
    keep->cancel();
}

bool GestureManager::contains(const Gesture* gesture) const {
    return std::any_of(gestures_.begin(), gestures_.end(), [&](const auto& p) { return p.get() == gesture; });
}

size_t GestureManager::count() const { return gestures_.size(); }

void GestureManager::clear() { gestures_.clear(); }

void GestureManager::update() {
    // Callbacks may add or remove gestures; work on a copy and skip the removed ones. The copy
    // lives in a list kept between frames (a stack, should a callback run a frame of its own).
    const size_t first = copies_.size();
    copies_.insert(copies_.end(), gestures_.begin(), gestures_.end());
    const size_t last = copies_.size();
    struct Drop {
        std::vector<std::shared_ptr<Gesture>>& copies;
        size_t first;
        ~Drop() { copies.resize(first); }
    } drop{copies_, first};
    if (first == last) return;
    for (const PointerEvent& e : input_.pointerEvents()) {
        if (e.press == 0 || input_.isPressCaught(e.press)) continue;
        for (size_t i = first; i < last; ++i) {
            const std::shared_ptr<Gesture> g = copies_[i];
            if (contains(g.get())) g->pointerEvent(e, *this);
        }
    }
    const double now = time_.realtimeSinceStartup();
    for (size_t i = first; i < last; ++i) {
        const std::shared_ptr<Gesture> g = copies_[i];
        if (contains(g.get())) g->frame(now);
    }
}

float GestureManager::pixelsPerDistanceUnit() const {
    const glm::ivec2 s = input_.screenSize();
    return float(std::min(s.x, s.y)) / 6.5f;
}

}  // namespace eng
