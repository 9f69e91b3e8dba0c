#pragma once
// One count of changes to a context's scene: an object moved, turned, switched on or off or put
// on another layer, a component enabled, added or destroyed, a layer pair's collision switched.
// Equal counts mean none of that happened in between (physics queries use it to skip bringing the
// world up to date). The context holds one; every transform of its world points at it.
#include <cstdint>

namespace eng {

class SceneChanges {
public:
    void note() { ++count_; }
    uint64_t count() const { return count_; }

private:
    uint64_t count_ = 0;
};

}  // namespace eng
