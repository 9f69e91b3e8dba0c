#pragma once
// A single tap on one object's collider: pressed on it, released within `timeLimit` real seconds
// and moved less than `distanceLimit` distance units. Reports Ended when recognised, Failed when a
// press on the object does not make a tap.
#include <cstdint>

#include "engine/input/Gesture.h"
#include "engine/scene/Handle.h"

namespace eng {

class GameObject;

class TapGesture : public Gesture {
public:
    explicit TapGesture(GameObject* target = nullptr) : target_(target) {}

    float timeLimit = 0.4f;
    float distanceLimit = 0.3f;
    uint32_t layerMask = ~(1u << 2);  // every layer but "Ignore Raycast"

    GameObject* target() const { return target_.get(); }
    void setTarget(GameObject* target) { target_.reset(target); }

    void pointerEvent(const PointerEvent& event, const GestureManager& manager) override;
    void frame(double now) override;
    void cancel() override {
        press_ = 0;
        Gesture::cancel();
    }

private:
    Handle<GameObject> target_;
    uint64_t press_ = 0;
    double startTime_ = 0;
    glm::vec2 start_{0};
};

}  // namespace eng
