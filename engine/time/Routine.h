#pragma once
// Routines are C++ coroutines that wait on game time, real time, the next frame or the end of
// the frame:  Routine Blink() { co_await WaitSeconds{0.5f}; ... }
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <utility>

#include "engine/time/RoutineToken.h"

namespace eng {

class Time;

enum class WaitKind { NextFrame, GameTime, RealTime, EndOfFrame, Until };

class Routine {
public:
    struct promise_type {
        WaitKind wait = WaitKind::NextFrame;
        double until = 0.0;             // clock value to reach for time waits
        uint64_t frameAfter = 0;        // resume only in a later frame than this one
        std::function<bool()> predicate;
        const Time* clock = nullptr;    // its scheduler's, given when the routine starts
        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { std::terminate(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        // The frame held so far is destroyed first; the self check keeps a move onto itself from
        // destroying its own frame.
        if (this != &o) { reset(); handle_ = std::exchange(o.handle_, {}); }
        return *this;
    }
    Routine(const Routine&) = delete;
    ~Routine() { reset(); }
    // Gives up ownership: the destructor then frees nothing, and the caller must destroy the
    // handle.
    Handle release() { return std::exchange(handle_, {}); }
    explicit operator bool() const { return bool(handle_); }

private:
    void reset() { if (handle_) handle_.destroy(); handle_ = {}; }
    Handle handle_;
};


namespace detail {
// The clock of the scheduler running the routine.
double gameTimeNow(const Routine::promise_type& p);
double realTimeNow(const Routine::promise_type& p);
uint64_t frameNow(const Routine::promise_type& p);
}  // namespace detail

struct WaitSeconds {
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const {
        h.promise().wait = WaitKind::GameTime;
        h.promise().until = detail::gameTimeNow(h.promise()) + seconds;
        h.promise().frameAfter = detail::frameNow(h.promise());
    }
    void await_resume() const noexcept {}
};

struct WaitRealSeconds {
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const {
        h.promise().wait = WaitKind::RealTime;
        h.promise().until = detail::realTimeNow(h.promise()) + seconds;
        h.promise().frameAfter = detail::frameNow(h.promise());
    }
    void await_resume() const noexcept {}
};

struct WaitNextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const {
        h.promise().wait = WaitKind::NextFrame;
        h.promise().frameAfter = detail::frameNow(h.promise());
    }
    void await_resume() const noexcept {}
};

struct WaitEndOfFrame {
    bool await_ready() const noexcept { return false; }
    // Leaves frameAfter alone, since this wait may end in the same frame it began.
    void await_suspend(Routine::Handle h) const { h.promise().wait = WaitKind::EndOfFrame; }
    void await_resume() const noexcept {}
};

struct WaitUntil {
    std::function<bool()> predicate;
    bool await_ready() const { return predicate(); }
    void await_suspend(Routine::Handle h) {
        h.promise().wait = WaitKind::Until;
        h.promise().predicate = std::move(predicate);
        h.promise().frameAfter = detail::frameNow(h.promise());
    }
    void await_resume() const noexcept {}
};

}  // namespace eng
