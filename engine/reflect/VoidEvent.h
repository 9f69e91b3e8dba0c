#pragma once
// The event list: stored calls (from level data) run first, in order, then the calls that code
// added at run time. RemoveAllListeners removes only the run-time ones.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/reflect/Value.h"
#include "engine/scene/Handle.h"

namespace eng {

class Log;
struct OperationInfo;

struct StoredCall {
    Handle<Component> component;   // target component, or
    Handle<GameObject> object;     // target object for operations of the object itself
    const OperationInfo* operation = nullptr;
    Value argument;
    std::string description;       // "Key:EventSetActive.SetActive" for messages
    Log* log = nullptr;            // where a call that cannot run says so: its context's log
};

class VoidEvent {
public:
    using ListenerId = uint64_t;

    void Invoke() const;
    ListenerId AddListener(std::function<void()> fn);
    void RemoveListener(ListenerId id);
    void RemoveAllListeners();

    void addStoredCall(StoredCall call) { stored_.push_back(std::move(call)); }
    const std::vector<StoredCall>& storedCalls() const { return stored_; }
    size_t listenerCount() const;
    bool empty() const { return stored_.empty() && listenerCount() == 0; }

private:
    struct Listener {
        ListenerId id;
        // Shared, so a run holds a listener alive by copying a pointer, never the function.
        std::shared_ptr<const std::function<void()>> fn;  // null once removed during a run
    };
    void compact() const;

    std::vector<StoredCall> stored_;
    mutable std::vector<Listener> listeners_;
    ListenerId nextId_ = 1;
    mutable int running_ = 0;    // Invoke calls in progress (a listener may fire its own list)
    mutable bool removed_ = false;  // listeners removed during a run wait for its end
};

// Runs one stored call; a missing target ends that call with an error line.
void invokeStoredCall(const StoredCall& call);

}  // namespace eng
