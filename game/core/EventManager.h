#pragma once
// The string-keyed event bus for the few game-wide notifications that have no fixed receiver
// ("EventUnitJump", "EventSoundToggle", "EventPauseClose", "language_change", "HYKB_LogicFinish").
//
// Registering returns a Subscription that unregisters itself when it goes (Subscription.h), and a
// handler bound to a component is called only while that component lives: a listener forgotten
// on the bus can never be called after its component was destroyed.
#include <any>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "game/core/Singleton.h"
#include "game/core/Subscription.h"

namespace game::NBEvent {

// Wrapper of a push's argument array; `args` may be absent (null) or empty.
struct MEventArgs {
    std::optional<std::vector<std::any>> args;
};

struct Event {
    std::string type;
    std::any obj;
    MEventArgs eventArgs;
};

// One listener: a call, and the component it belongs to (if any). The component is held through a
// handle, so once it is destroyed the handler reads as expired and is never called again.
class EventHandler {
public:
    using Function = std::function<void(const std::any& sender, const Event& e)>;

    EventHandler() = default;
    // A call that belongs to no component: its subscription alone says how long it may run.
    explicit EventHandler(Function fn) : fn_(std::move(fn)) {}
    // A call made only while `owner` lives.
    EventHandler(eng::Component* owner, Function fn) : owner_(owner), owned_(owner != nullptr), fn_(std::move(fn)) {}

    // A member function of a component taking (const std::any& sender, const Event& e), or nothing.
    template <class X, class M>
    static EventHandler bind(X* target, M method) {
        static_assert(std::is_base_of_v<eng::Component, X> && std::is_member_function_pointer_v<M>);
        return EventHandler(target, [method, target](const std::any& sender, const Event& e) {
            if constexpr (std::is_invocable_v<M, X*, const std::any&, const Event&>) (target->*method)(sender, e);
            else (target->*method)();
        });
    }

    // Its component was destroyed (never true for a handler without one).
    [[nodiscard]] bool expired() const { return owned_ && !owner_.get(); }
    // Runs the call unless the handler has expired; the component is kept alive while it runs.
    void operator()(const std::any& sender, const Event& e) const;

private:
    eng::Handle<eng::Component> owner_;
    bool owned_ = false;
    Function fn_;
};

class EventManager : public Singleton<EventManager> {
public:
    // One registration: the bus's own number for it and the handler, shared with pushes under way.
    struct Listener {
        uint64_t id = 0;
        std::shared_ptr<const EventHandler> handler;
    };

    bool Init();
    // Appends at the end of the name's list and returns the registration. Registering the same
    // handler twice makes it run twice per push; dropping one of the two subscriptions leaves one.
    [[nodiscard]] Subscription Register(const std::string& type, EventHandler handler);
    // Calls the name's handlers, in registration order, on the list as it stood at the push: a
    // registration made or dropped by a handler changes only later pushes. Handlers whose
    // component is gone are skipped. A handler that throws ends this push (an error line); the
    // ones after it do not run.
    void PushEvent(const std::string& type, std::any obj = {}, std::optional<std::vector<std::any>> args = std::nullopt);
    // Empties the table; subscriptions still held then do nothing when they go.
    void Release();

    // Event name -> its listeners; an emptied name keeps its (empty) entry.
    const std::map<std::string, std::vector<Listener>>& handlers() const { return m_dicHandlerDic; }

private:
    friend class Subscription;
    void unregister(const std::string& type, uint64_t id);

    std::map<std::string, std::vector<Listener>> m_dicHandlerDic;
    uint64_t lastId_ = 0;
};

}  // namespace game::NBEvent

namespace game {
using NBEvent::EventManager;
}  // namespace game
