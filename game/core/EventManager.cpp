#include "game/core/EventManager.h"
#include "engine/host/EngineContext.h"

#include <exception>

#include "engine/io/Log.h"
#include "engine/reflect/Reflect.h"

namespace game::NBEvent {

// ---- handlers ---------------------------------------------------------------------------

void EventHandler::operator()(const std::any& sender, const Event& e) const {
    if (!fn_) return;
    // A separate flag is needed because an empty owner handle alone could mean either that there
    // never was an owner or that the owner is gone.
    if (!owned_) {
        fn_(sender, e);
        return;
    }
    // Held for the length of the call, so a handler that destroys its own object ends safely.
    const std::shared_ptr<eng::Component> owner = owner_.weak().lock();
    // A successful lock is not enough: the object can still be held in memory after it was marked
    // destroyed.
    if (owner && !owner->isDestroyed()) fn_(sender, e);
}

// ---- subscriptions ----------------------------------------------------------------------

Subscription::Subscription(EventManager* bus, std::string type, uint64_t id) : bus_(bus), type_(std::move(type)), id_(id) {}

Subscription::Subscription(Subscription&& other) noexcept
    : bus_(std::move(other.bus_)), type_(std::move(other.type_)), id_(other.id_) {
    // Emptying the source leaves a single holder of the number, so the registration is dropped
    // once, by the new holder.
    other.bus_.reset();
    other.id_ = 0;
}

Subscription& Subscription::operator=(Subscription&& other) noexcept {
    if (this != &other) {
        // Drops the registration held so far before taking over the other one. The self-assignment
        // check above keeps this from dropping the very registration being assigned.
        reset();
        bus_ = std::move(other.bus_);
        type_ = std::move(other.type_);
        id_ = other.id_;
        other.bus_.reset();
        other.id_ = 0;
    }
    return *this;
}

void Subscription::reset() {
    // Id 0 marks an empty subscription. When the bus is already gone there is no list left to
    // clean, and only the fields are cleared.
    if (id_ != 0)
        if (EventManager* bus = bus_.get()) bus->unregister(type_, id_);
    bus_.reset();
    id_ = 0;
}

// Asks the bus instead of trusting the id, so a subscription still held after Release reports
// false.
bool Subscription::active() const {
    if (id_ == 0) return false;
    const EventManager* bus = bus_.get();
    if (!bus) return false;
    auto it = bus->handlers().find(type_);
    if (it == bus->handlers().end()) return false;
    for (const EventManager::Listener& l : it->second)
        if (l.id == id_) return true;
    return false;
}

// ---- the bus ----------------------------------------------------------------------------

bool EventManager::Init() { return true; }

Subscription EventManager::Register(const std::string& type, EventHandler handler) {
    // Counting up first makes 1 the first number and keeps 0 free for empty subscriptions. Release
    // does not restart the counter, so an old subscription cannot remove a listener registered
    // after it.
    const uint64_t id = ++lastId_;
    m_dicHandlerDic[type].push_back(Listener{id, std::make_shared<const EventHandler>(std::move(handler))});
    return Subscription(this, type, id);
}

void EventManager::unregister(const std::string& type, uint64_t id) {
    auto it = m_dicHandlerDic.find(type);
    if (it == m_dicHandlerDic.end()) return;  // emptied by Release
    auto& list = it->second;
    for (auto l = list.begin(); l != list.end(); ++l)
        if (l->id == id) {
            list.erase(l);
            return;
        }
}

void EventManager::PushEvent(const std::string& type, std::any obj, std::optional<std::vector<std::any>> args) {
    Event e{type, std::move(obj), MEventArgs{std::move(args)}};
    auto it = m_dicHandlerDic.find(type);
    if (it == m_dicHandlerDic.end() || it->second.empty()) return;
    // A copy: handlers that register or unregister during the push change only later pushes; the
    // handlers themselves stay alive through it even when their subscription goes meanwhile.
    const std::vector<Listener> snapshot = it->second;
    try {
        for (const Listener& l : snapshot) (*l.handler)(e.obj, e);
    } catch (const std::exception& ex) {
        engine().log.error("EventManager: a handler of \"" + type + "\" failed: " + ex.what());
    } catch (...) {
        engine().log.error("EventManager: a handler of \"" + type + "\" failed");
    }
}

void EventManager::Release() { m_dicHandlerDic.clear(); }

TRICKDOOR_REFLECT(EventManager) {}

}  // namespace game::NBEvent
