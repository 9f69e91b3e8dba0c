#pragma once
// The event list: stored calls (from level data) run first, in order, then the calls that code
// added at run time. RemoveAllListeners removes only the run-time ones.
#include <functional>
#include <string>
#include <vector>

#include "engine/reflect/Value.h"
#include "engine/scene/Handle.h"

namespace eng {

struct OperationInfo;

struct StoredCall {
    Handle<Component> component;   // target component, or
    Handle<GameObject> object;     // target object for operations of the object itself
    const OperationInfo* operation = nullptr;
    Value argument;
    std::string description;       // "Key:EventSetActive.SetActive" for messages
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
    size_t listenerCount() const { return listeners_.size(); }
    bool empty() const { return stored_.empty() && listeners_.empty(); }

private:
    struct Listener {
        ListenerId id;
        std::function<void()> fn;
    };
    std::vector<StoredCall> stored_;
    std::vector<Listener> listeners_;
    ListenerId nextId_ = 1;
};

// Runs one stored call; a missing target ends that call with an error line.
void invokeStoredCall(const StoredCall& call);

}  // namespace eng
