#pragma once
// Deferred work: delayed calls (per component, by operation name), routines, owner-less timers.
// Everything runs on the main thread from the frame function, in a deterministic order
// (due time, then the order of scheduling).
#include <functional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/scene/Handle.h"
#include "engine/time/CallToken.h"
#include "engine/time/Routine.h"

namespace eng {

class Component;
class GameObject;

// A cancellable one-shot timer.
class Scheduler;

class TimerHandle {
public:
    TimerHandle() = default;
    [[nodiscard]] bool pending() const;
    void cancel();
    uint64_t id() const { return id_; }

private:
    friend class Scheduler;
    TimerHandle(Scheduler& scheduler, uint64_t id) : scheduler_(&scheduler), id_(id) {}
    Scheduler* scheduler_ = nullptr;  // the one that made it; handles die with their owners, before it
    uint64_t id_ = 0;
};

class Time;

class Scheduler {
public:
    explicit Scheduler(const Time& time) : time_(time) {}

    CallToken invoke(Component& owner, std::string_view operation, float delay, std::function<void()> fn,
                     bool realTime = false);
    void cancel(CallToken token);
    void cancel(const Component& owner, std::string_view operation);
    void cancelAll(const Component& owner);
    [[nodiscard]] bool isInvoking(const Component& owner, std::string_view operation) const;
    [[nodiscard]] bool isPending(CallToken token) const;

    // A timer: one call after a delay. With an owner it ends with the owner's destruction.
    [[nodiscard]] TimerHandle after(float delay, std::function<void()> fn, bool realTime = false,
                                    Component* owner = nullptr);

    RoutineToken start(Component& owner, Routine routine);
    void stop(RoutineToken token);
    void stopAll(const Component& owner);
    void stopAllOnObject(const GameObject& object);  // the object was switched off
    [[nodiscard]] size_t runningRoutines() const;

    // Frame phases: due delayed calls and timers, then routines waiting on time or frames.
    void update();
    // Routines waiting for the end of the frame.
    void endOfFrame();
    // Frees the routines stopped since the last frame (their owners were destroyed) at once,
    // unless a routine is running; the world calls it after destroying objects, so a world
    // cleared for good keeps no routine's frame or what it holds.
    void sweepStopped();
    // Drops everything (tests, full reset).
    void clear();
    [[nodiscard]] size_t pendingCalls() const;

private:
    const Time& time_;
    // The names of delayed calls, each kept once for the whole run, so scheduling a call by a name
    // seen before allocates nothing.
    std::set<std::string, std::less<>> names_;
    struct Call {
        uint64_t id;
        Handle<Component> owner;
        bool hasOwner;
        std::string_view operation;  // interned: names are few and calls many
        double due;
        bool realTime;
        uint64_t frame;
        std::function<void()> fn;
        bool cancelled = false;
    };
    struct Running {
        uint64_t id;
        Handle<Component> owner;
        const GameObject* object;
        Routine::Handle handle;
        bool dead = false;
    };
    void resume(Running& r);
    void sweep();
    static void forget(const Call& c);
    static void forget(const Running& r);

    std::vector<Call> calls_;  // in id order
    std::vector<std::pair<double, uint64_t>> dueNow_;  // (due, id) of the calls one pass runs, kept
    std::vector<Running> routines_;
    uint64_t nextId_ = 1;
    bool dispatching_ = false;
    int resuming_ = 0;  // routines being resumed right now (one may start another)
};

}  // namespace eng
