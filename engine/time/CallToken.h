#pragma once
// Names one delayed call; cancels just that call.
#include <cstdint>

namespace eng {

struct CallToken {
    uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
};

}  // namespace eng
