#pragma once
// Names one running routine; stops just that routine.
#include <cstdint>

namespace eng {

struct RoutineToken {
    uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
};

}  // namespace eng
