#pragma once
// One registration on the event bus, owned by whoever registered: it unregisters itself when it is
// reset, reassigned or destroyed. Move-only; an empty one (default, moved from, reset) does nothing.
//
//   class X : public eng::Component {
//       void OnEnable() override  { jump_ = EventManager::Instance(world())->Register(UConst::Event_Unit_Jump, EventHandler::bind(this, &X::OnJump)); }
//       void OnDisable() override { jump_.reset(); }
//       NBEvent::Subscription jump_;
//   };
#include <cstdint>
#include <string>

#include "engine/scene/Handle.h"

namespace game::NBEvent {

class EventManager;

class [[nodiscard]] Subscription {
public:
    Subscription() = default;
    Subscription(Subscription&& other) noexcept;
    Subscription& operator=(Subscription&& other) noexcept;
    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;
    ~Subscription() { reset(); }

    // Unregisters now. Nothing happens when it is empty or its bus is gone.
    void reset();
    // Registered, and its bus still there.
    [[nodiscard]] bool active() const;

private:
    friend class EventManager;
    Subscription(EventManager* bus, std::string type, uint64_t id);

    eng::Handle<EventManager> bus_;
    std::string type_;
    uint64_t id_ = 0;  // the bus's own number for this registration; 0 for none
};

}  // namespace game::NBEvent
