#include "engine/input/Gesture.h"

#include "engine/host/EngineContext.h"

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

namespace {
struct Kept {
    std::vector<std::shared_ptr<Gesture>> gestures;
    std::vector<std::shared_ptr<Gesture>> copies;  // the per-frame copy (a stack, see update())
};
std::vector<std::shared_ptr<Gesture>>& gestures() { return engine().local<Kept>().gestures; }
}  // namespace

void GestureManager::add(std::shared_ptr<Gesture> gesture) {
    if (!gesture || contains(gesture.get())) return;
    gestures().push_back(std::move(gesture));
}

void GestureManager::remove(Gesture* gesture) {
    auto& g = gestures();
    auto it = std::find_if(g.begin(), g.end(), [&](const auto& p) { return p.get() == gesture; });
    if (it == g.end()) return;
    std::shared_ptr<Gesture> keep = *it;  // alive until its cancel callback has run
    g.erase(it);
    keep->cancel();
}

bool GestureManager::contains(const Gesture* gesture) {
    const auto& g = gestures();
    return std::any_of(g.begin(), g.end(), [&](const auto& p) { return p.get() == gesture; });
}

size_t GestureManager::count() { return gestures().size(); }

void GestureManager::clear() { gestures().clear(); }

void GestureManager::update() {
    // Callbacks may add or remove gestures; work on a copy and skip the removed ones. The copy
    // lives in a list kept between frames (a stack, should a callback run a frame of its own).
    std::vector<std::shared_ptr<Gesture>>& copies = engine().local<Kept>().copies;
    const size_t first = copies.size();
    copies.insert(copies.end(), gestures().begin(), gestures().end());
    const size_t last = copies.size();
    struct Drop {
        std::vector<std::shared_ptr<Gesture>>& copies;
        size_t first;
        ~Drop() { copies.resize(first); }
    } drop{copies, first};
    if (first == last) return;
    for (const PointerEvent& e : engine().input.pointerEvents()) {
        if (e.press == 0 || engine().input.isPressCaught(e.press)) continue;
        for (size_t i = first; i < last; ++i) {
            const std::shared_ptr<Gesture> g = copies[i];
            if (contains(g.get())) g->pointerEvent(e);
        }
    }
    const double now = engine().time.realtimeSinceStartup();
    for (size_t i = first; i < last; ++i) {
        const std::shared_ptr<Gesture> g = copies[i];
        if (contains(g.get())) g->frame(now);
    }
}

float GestureManager::pixelsPerDistanceUnit() {
    const glm::ivec2 s = engine().input.screenSize();
    return float(std::min(s.x, s.y)) / 6.5f;
}

}  // namespace eng
