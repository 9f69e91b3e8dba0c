#pragma once
// A set of layers, written in level data as a list of layer names (or a number).
#include <cstdint>

namespace eng {

struct LayerMask {
    uint32_t value = 0;
    bool contains(int layer) const { return layer >= 0 && layer < 32 && (value >> layer) & 1u; }
};

}  // namespace eng
