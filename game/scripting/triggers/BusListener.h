#pragma once
// One registration on the event bus that follows a component's enabled state: listen in OnEnable,
// stop in OnDisable. It unregisters from the bus it registered with, and only while that bus lives.
#include <string>

#include "game/core/EventManager.h"

namespace game {

class BusListener {
public:
    void listen(const std::string& eventName, const NBEvent::EventHandler& handler) {
        stop();
        EventManager* bus = EventManager::Instance();
        bus->Register(eventName, handler);
        bus_.reset(bus);
        eventName_ = eventName;
        handler_ = handler;
    }
    void stop() {
        if (EventManager* bus = bus_.get()) bus->UnRegister(eventName_, handler_);
        bus_.reset();
    }

private:
    eng::Handle<EventManager> bus_;
    std::string eventName_;
    NBEvent::EventHandler handler_;
};

}  // namespace game
