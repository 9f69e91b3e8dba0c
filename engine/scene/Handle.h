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
    Handle(const Handle<U>& other) : ptr_(other.weak()) {}

    void reset(T* target = nullptr) {
        if (target) ptr_ = std::shared_ptr<T>(target->sharedFromThisBase(), target);
        else ptr_.reset();
    }

    // Null once the target has been destroyed (at the end of the frame it was destroyed in).
    [[nodiscard]] T* get() const {
        if (ptr_.expired()) return nullptr;
        T* raw = ptr_.lock().get();
        return raw && !raw->isDestroyed() ? raw : nullptr;
    }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const Handle& other) const { return get() == other.get(); }
    bool operator==(const T* other) const { return get() == other; }

    const std::weak_ptr<T>& weak() const { return ptr_; }

private:
    std::weak_ptr<T> ptr_;
};

}  // namespace eng
