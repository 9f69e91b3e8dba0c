#include "engine/reflect/VoidEvent.h"

#include "engine/io/Log.h"
#include "engine/reflect/Registry.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

namespace eng {

namespace {
// A call put together by hand may have no log: its line goes to stderr.
void problem(const StoredCall& call, const std::string& text) {
    if (call.log) call.log->problem(text);
    else logToStderr(LogLevel::Error, text);
}
}  // namespace

void invokeStoredCall(const StoredCall& call) {
    if (!call.operation || !call.operation->call) {
        problem(call, "event list: call " + call.description + " has no operation");
        return;
    }
    Component* c = call.component.get();
    GameObject* o = call.object.get();
    if (!c && !o) {
        problem(call, "event list: the target of " + call.description + " is gone");
        return;
    }
    call.operation->call(c, o, call.argument);
}

void VoidEvent::Invoke() const {
    // Stored calls first, in order, then the run-time listeners as they stood when invoked:
    // one added meanwhile waits for the next run, one removed meanwhile does not run.
    const size_t stored = stored_.size();
    for (size_t i = 0; i < stored && i < stored_.size(); ++i) invokeStoredCall(stored_[i]);
    const size_t n = listeners_.size();
    ++running_;
    for (size_t i = 0; i < n && i < listeners_.size(); ++i) {
        const auto fn = listeners_[i].fn;  // a listener may remove itself while it runs
        if (fn && *fn) (*fn)();
    }
    if (--running_ == 0 && removed_) compact();
}

void VoidEvent::compact() const {
    std::erase_if(listeners_, [](const Listener& l) { return !l.fn; });
    removed_ = false;
}

size_t VoidEvent::listenerCount() const {
    size_t n = 0;
    for (const Listener& l : listeners_) n += l.fn ? 1 : 0;
    return n;
}

VoidEvent::ListenerId VoidEvent::AddListener(std::function<void()> fn) {
    listeners_.push_back(Listener{nextId_, std::make_shared<const std::function<void()>>(std::move(fn))});
    return nextId_++;
}

void VoidEvent::RemoveListener(ListenerId id) {
    for (auto it = listeners_.begin(); it != listeners_.end(); ++it) {
        if (it->id != id || !it->fn) continue;
        // Erasing during a run would shift the listeners after it past the running loop.
        if (running_ > 0) {
            it->fn.reset();
            removed_ = true;
        } else {
            listeners_.erase(it);
        }
        return;
    }
}

void VoidEvent::RemoveAllListeners() {
    if (running_ == 0) {
        listeners_.clear();
        return;
    }
    for (Listener& l : listeners_) l.fn.reset();
    removed_ = true;
}

}  // namespace eng
