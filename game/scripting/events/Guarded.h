#pragma once
// Completion steps of motions outlive nothing: the step reaches its component through a weak
// handle, so a motion on another object that ends after the component is gone does nothing.
#include <functional>

#include "engine/scene/Handle.h"

namespace game {

template <class T>
std::function<void()> guarded(T* self, void (T::*step)()) {
    eng::Handle<T> handle(self);
    return [handle, step] {
        if (T* s = handle.get()) (s->*step)();
    };
}

}  // namespace game
