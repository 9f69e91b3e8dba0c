#include "engine/input/TapGesture.h"

#include <glm/geometric.hpp>

#include "engine/input/WorldPick.h"
#include "engine/scene/GameObject.h"

namespace eng {

namespace {
// Climbs from the hit object through its parents, so a collider on a child counts as a hit on the
// target. A null hit gives false.
bool isOnOrUnder(const GameObject* hit, const GameObject* target) {
    for (const GameObject* o = hit; o; o = o->parent())
        if (o == target) return true;
    return false;
}
}  // namespace

void TapGesture::pointerEvent(const PointerEvent& e, const GestureManager& manager) {
    const float limit = distanceLimit * manager.pixelsPerDistanceUnit();
    switch (e.type) {
    case PointerEventType::Down: {
        if (press_ != 0) return;  // one pointer at a time
        GameObject* target = target_.get();
        if (!target || !target->activeInHierarchy()) return;
        bool onTarget = false;
        for (GameObject* hit : manager.pick().objectsAtPixel(e.position, layerMask)) onTarget = onTarget || isOnOrUnder(hit, target);
        if (!onTarget) return;
        press_ = e.press;
        pointer_ = e.id;
        startTime_ = e.time;
        start_ = focus_ = e.position;
        setState(GestureState::Possible);
        break;
    }
    case PointerEventType::Move:
        if (e.press != press_) return;
        focus_ = e.position;
        if (glm::distance(e.position, start_) >= limit) {
            press_ = 0;
            setState(GestureState::Failed);
            state_ = GestureState::Idle;
        }
        break;
    case PointerEventType::Up: {
        if (e.press != press_) return;
        press_ = 0;
        focus_ = e.position;
        const bool inTime = e.time - startTime_ <= double(timeLimit) + 1e-6;
        const bool still = glm::distance(e.position, start_) < limit;
        GameObject* target = target_.get();
        setState(inTime && still && target && target->activeInHierarchy() ? GestureState::Ended : GestureState::Failed);
        state_ = GestureState::Idle;  // ready for the next tap
        break;
    }
    }
}

void TapGesture::frame(double now) {
    if (press_ != 0 && now - startTime_ > double(timeLimit) + 1e-6) {  // held too long to be a tap
        press_ = 0;
        setState(GestureState::Failed);
        state_ = GestureState::Idle;
    }
}

}  // namespace eng
