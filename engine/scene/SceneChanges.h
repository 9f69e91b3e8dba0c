#pragma once
// One count of changes to the scenes of this thread: an object moved, turned, switched on or off
// or put on another layer, a component enabled, added or destroyed. Equal counts mean none of
// that happened in between (physics queries use it to skip bringing the world up to date).
#include <cstdint>

namespace eng {

class SceneChanges {
public:
    static void note() { ++count_; }
    static uint64_t count() { return count_; }

private:
    static inline thread_local uint64_t count_ = 0;
};

}  // namespace eng
