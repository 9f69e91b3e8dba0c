#pragma once
// Weak, generation-safe links between scene things: a Handle reads empty once its target is gone.
#include <cstddef>
#include <memory>
#include <type_traits>

namespace eng {

template <class T>
class Handle {
public:
    Handle() = default;
    Handle(std::nullptr_t) {}
    Handle(T* target) { reset(target); }
    template <class U, class = std::enable_if_t<std::is_base_of_v<T, U>>>
    Handle(const Handle<U>& other) : ptr_(other.weak()), raw_(other.target()) {}

    void reset(T* target = nullptr) {
        if (target) ptr_ = std::shared_ptr<T>(target->sharedFromThisBase(), target);
        else ptr_.reset();
        raw_ = target;
    }

    // Null once the target has been destroyed (at the end of the frame it was destroyed in).
    // A scene and its handles live on one thread, so while the link has not expired the target
    // is still there and the kept pointer can be read as it is, without taking a share of it
    // (two atomic operations on every read of every handle in a frame).
    [[nodiscard]] T* get() const {
        if (!raw_ || ptr_.expired()) return nullptr;
        return raw_->isDestroyed() ? nullptr : raw_;
    }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const Handle& other) const { return get() == other.get(); }
    bool operator==(const T* other) const { return get() == other; }

    const std::weak_ptr<T>& weak() const { return ptr_; }
    // What the handle was pointed at, alive or not: only for making another handle of it.
    T* target() const { return raw_; }

private:
    std::weak_ptr<T> ptr_;
    T* raw_ = nullptr;
};

}  // namespace eng
