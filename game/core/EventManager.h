#pragma once
// The string-keyed event bus for the few game-wide notifications that have no fixed receiver
// ("EventUnitJump", "EventSoundToggle", "EventPauseClose", "language_change", "HYKB_LogicFinish").
//
//   void OnEnable() override  { EventManager::Instance()->Register(UConst::Event_Unit_Jump, EventHandler::bind(this, &X::OnJump)); }
//   void OnDisable() override { EventManager::Instance()->UnRegister(UConst::Event_Unit_Jump, EventHandler::bind(this, &X::OnJump)); }
#include <any>
#include <array>
#include <cstring>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "game/core/Singleton.h"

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

// One listener: (target, method) plus the call itself. Two handlers are equal when target and
// method are equal, so a listener can build a fresh one from itself to unregister.
class EventHandler {
public:
    using Function = std::function<void(const std::any& sender, const Event& e)>;

    EventHandler() = default;
    // For listeners that are not member functions: `method` names the call for equality.
    EventHandler(const void* target, std::string method, Function fn)
        : target_(target), method_(std::move(method)), fn_(std::move(fn)) {}

    // A member function taking (const std::any& sender, const Event& e), or nothing.
    template <class X, class M>
    static EventHandler bind(X* target, M method) {
        static_assert(std::is_member_function_pointer_v<M>);
        std::string id(sizeof(M), '\0');
        std::memcpy(id.data(), &method, sizeof(M));
        id += typeid(M).name();
        return EventHandler(static_cast<const void*>(target), std::move(id), [target, method](const std::any& sender, const Event& e) {
            if constexpr (std::is_invocable_v<M, X*, const std::any&, const Event&>) (target->*method)(sender, e);
            else (target->*method)();
        });
    }

    void operator()(const std::any& sender, const Event& e) const {
        if (fn_) fn_(sender, e);
    }
    bool operator==(const EventHandler& other) const { return target_ == other.target_ && method_ == other.method_; }
    const void* target() const { return target_; }

private:
    const void* target_ = nullptr;
    std::string method_;
    Function fn_;
};

class EventManager : public Singleton<EventManager> {
public:
    bool Init();
    // Appends at the end of the name's list; registering twice makes it run twice per push.
    void Register(const std::string& type, const EventHandler& handler);
    // Removes the last occurrence of an equal handler; an emptied name keeps its (empty) entry.
    void UnRegister(const std::string& type, const EventHandler& handler);
    // Calls the name's handlers, in registration order, on the list as it stood at the push.
    // A handler that throws ends this push (an error line); the ones after it do not run.
    void PushEvent(const std::string& type, std::any obj = {}, std::optional<std::vector<std::any>> args = std::nullopt);
    void Release();

    // Event name -> its handlers; an empty list is "no handler".
    const std::map<std::string, std::vector<EventHandler>>& handlers() const { return m_dicHandlerDic; }

private:
    std::map<std::string, std::vector<EventHandler>> m_dicHandlerDic;
};

}  // namespace game::NBEvent

namespace game {
using NBEvent::EventManager;
}  // namespace game
