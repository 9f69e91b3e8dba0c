#include "engine/time/Scheduler.h"

#include <algorithm>
#include <set>
#include <string>

#include "engine/scene/GameObject.h"
#include "engine/time/Clock.h"

namespace eng {

namespace {
std::string_view intern(std::set<std::string, std::less<>>& names, std::string_view name) {
    if (name.empty()) return {};
    auto it = names.find(name);
    if (it == names.end()) it = names.emplace(name).first;
    return *it;
}
}  // namespace


bool TimerHandle::pending() const { return scheduler_ && scheduler_->isPending(CallToken{id_}); }
void TimerHandle::cancel() {
    if (scheduler_) scheduler_->cancel(CallToken{id_});
    id_ = 0;
}

CallToken Scheduler::invoke(Component& owner, std::string_view operation, float delay, std::function<void()> fn,
                            bool realTime) {
    const double now = realTime ? time_.realtimeSinceStartup() : time_.time();
    Call c{nextId_++, Handle<Component>(&owner), true, intern(names_, operation), now + std::max(0.0f, delay),
           realTime, time_.frameCount(), std::move(fn)};
    calls_.push_back(std::move(c));
    ++owner.scheduledCalls_;
    return CallToken{calls_.back().id};
}

TimerHandle Scheduler::after(float delay, std::function<void()> fn, bool realTime, Component* owner) {
    const double now = realTime ? time_.realtimeSinceStartup() : time_.time();
    Call c{nextId_++, Handle<Component>(owner), owner != nullptr, {}, now + std::max(0.0f, delay), realTime,
           time_.frameCount(), std::move(fn)};
    calls_.push_back(std::move(c));
    if (owner) ++owner->scheduledCalls_;
    return TimerHandle(*this, calls_.back().id);
}

void Scheduler::cancel(CallToken token) {
    for (auto& c : calls_)
        if (c.id == token.id) c.cancelled = true;
}

void Scheduler::cancel(const Component& owner, std::string_view operation) {
    // Only marks the call: erasing here would shift the entries under update(), which may be
    // running the caller.
    for (auto& c : calls_)
        if (c.hasOwner && c.owner.get() == &owner && c.operation == operation) c.cancelled = true;
}

void Scheduler::cancelAll(const Component& owner) {
    if (owner.scheduledCalls_ == 0) return;
    for (auto& c : calls_)
        if (c.hasOwner && c.owner.get() == &owner) c.cancelled = true;
}

bool Scheduler::isInvoking(const Component& owner, std::string_view operation) const {
    for (auto& c : calls_)
        if (!c.cancelled && c.hasOwner && c.owner.get() == &owner && c.operation == operation) return true;
    return false;
}

bool Scheduler::isPending(CallToken token) const {
    if (!token.id) return false;
    // A call whose owner has been destroyed no longer counts as pending, even before a sweep
    // removes it.
    for (auto& c : calls_)
        if (c.id == token.id) return !c.cancelled && (!c.hasOwner || c.owner.get());
    return false;
}

size_t Scheduler::pendingCalls() const {
    return size_t(std::count_if(calls_.begin(), calls_.end(), [](const Call& c) { return !c.cancelled; }));
}

RoutineToken Scheduler::start(Component& owner, Routine routine) {
    Routine::Handle h = routine.release();
    if (!h) return {};
    // A routine on a switched-off object does not start.
    if (!owner.gameObject().activeInHierarchy()) {
        h.destroy();
        return {};
    }
    h.promise().clock = &time_;
    routines_.push_back(Running{nextId_++, Handle<Component>(&owner), &owner.gameObject(), h});
    ++owner.scheduledRoutines_;
    ++owner.gameObject().scheduledRoutines_;
    const uint64_t id = routines_.back().id;
    // Runs synchronously up to its first wait.
    resume(routines_.back());
    return RoutineToken{id};
}

void Scheduler::resume(Running& r) {
    if (r.dead) return;
    Routine::Handle h = r.handle;
    // A depth rather than a flag, as starting a routine inside a routine nests. While it is above
    // 0 sweepStopped() frees nothing, since destroying a coroutine that is not suspended is
    // undefined.
    ++resuming_;
    h.resume();
    --resuming_;
    // `r` may have moved if the routine started another one; find it again by id.
    if (h.done())
        for (auto& x : routines_)
            if (x.handle == h) x.dead = true;
}

void Scheduler::stop(RoutineToken token) {
    // The frame is freed later by a sweep, so a routine may stop itself in the middle of its body.
    for (auto& r : routines_)
        if (r.id == token.id) r.dead = true;
}

void Scheduler::stopAll(const Component& owner) {
    if (owner.scheduledRoutines_ == 0) return;
    for (auto& r : routines_)
        if (r.owner.get() == &owner) r.dead = true;
}

void Scheduler::stopAllOnObject(const GameObject& object) {
    if (object.scheduledRoutines_ == 0) return;
    for (auto& r : routines_)
        if (r.object == &object) r.dead = true;
}

size_t Scheduler::runningRoutines() const {
    return size_t(std::count_if(routines_.begin(), routines_.end(), [](const Running& r) { return !r.dead; }));
}

void Scheduler::update() {
    const uint64_t frame = time_.frameCount();
    // Delayed calls: take the due ones in (due, id) order; new calls made while running wait.
    // One pass sorts what is due and runs it, each call looked up again by its id (a call may
    // cancel others, or make the list move); calls that fell due meanwhile take another pass.
    const uint64_t newer = nextId_;
    for (;;) {
        dueNow_.clear();
        for (Call& c : calls_) {
            if (c.id >= newer) break;
            if (c.cancelled || c.frame >= frame) continue;
            if (c.hasOwner && !c.owner.get()) { c.cancelled = true; continue; }
            const double now = c.realTime ? time_.realtimeSinceStartup() : time_.time();
            if (c.due > now + 1e-6) continue;
            dueNow_.emplace_back(c.due, c.id);
        }
        if (dueNow_.empty()) break;
        std::sort(dueNow_.begin(), dueNow_.end());
        for (size_t i = 0; i < dueNow_.size(); ++i) {
            const uint64_t id = dueNow_[i].second;
            const auto at = std::lower_bound(calls_.begin(), calls_.end(), id,
                                             [](const Call& c, uint64_t key) { return c.id < key; });
            if (at == calls_.end() || at->id != id || at->cancelled) continue;
            if (at->hasOwner && !at->owner.get()) { at->cancelled = true; continue; }
            at->cancelled = true;
            std::function<void()> fn = std::move(at->fn);
            if (fn) fn();
        }
    }
    // Routines waiting on frames or time, in start order.
    for (size_t i = 0; i < routines_.size(); ++i) {
        Running& r = routines_[i];
        if (r.dead) continue;
        if (!r.owner.get() || !r.object->activeInHierarchy()) { r.dead = true; continue; }
        auto& p = r.handle.promise();
        if (p.wait == WaitKind::EndOfFrame || p.frameAfter >= frame) continue;
        bool ready = false;
        switch (p.wait) {
            case WaitKind::NextFrame: ready = true; break;
            case WaitKind::GameTime: ready = time_.time() + 1e-6 >= p.until; break;
            case WaitKind::RealTime: ready = time_.realtimeSinceStartup() + 1e-6 >= p.until; break;
            case WaitKind::Until: ready = !p.predicate || p.predicate(); break;
            case WaitKind::EndOfFrame: break;
        }
        if (ready) resume(routines_[i]);
    }
    sweep();
}

void Scheduler::endOfFrame() {
    for (size_t i = 0; i < routines_.size(); ++i) {
        Running& r = routines_[i];
        if (r.dead) continue;
        if (!r.owner.get() || !r.object->activeInHierarchy()) { r.dead = true; continue; }
        if (r.handle.promise().wait != WaitKind::EndOfFrame) continue;
        r.handle.promise().wait = WaitKind::NextFrame;
        r.handle.promise().frameAfter = time_.frameCount();
        resume(routines_[i]);
    }
    sweep();
}

// A call or routine leaves the lists: its owner, while it is still there, has one less.
void Scheduler::forget(const Call& c) {
    if (!c.hasOwner) return;
    if (const auto owner = c.owner.weak().lock()) --owner->scheduledCalls_;
}

void Scheduler::forget(const Running& r) {
    if (const auto owner = r.owner.weak().lock()) {
        --owner->scheduledRoutines_;
        --owner->gameObject().scheduledRoutines_;
    }
}

void Scheduler::sweep() {
    // remove_if tests each entry exactly once, so forgetting inside the test lowers each owner's
    // counter once per call.
    calls_.erase(std::remove_if(calls_.begin(), calls_.end(),
                                [](const Call& c) { return c.cancelled && (forget(c), true); }),
                 calls_.end());
    // Destroying a suspended frame also runs the destructors of the locals it holds.
    for (auto& r : routines_)
        if (r.dead && r.handle) { r.handle.destroy(); r.handle = {}; }
    routines_.erase(std::remove_if(routines_.begin(), routines_.end(),
                                   [](const Running& r) { return r.dead && (forget(r), true); }),
                    routines_.end());
}

void Scheduler::sweepStopped() {
    if (resuming_ == 0) sweep();
}

void Scheduler::clear() {
    for (const Call& c : calls_) forget(c);
    calls_.clear();
    for (auto& r : routines_) {
        forget(r);
        if (r.handle) r.handle.destroy();
    }
    routines_.clear();
}

}  // namespace eng
