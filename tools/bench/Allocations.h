#pragma once
// Counts heap allocations made through operator new while counting is switched on; the benchmark
// program replaces the global operator new and delete (Allocations.cpp).
#include <cstdint>

namespace bench {

class Allocations {
public:
    static void start();  // counts on from where it stopped
    static void stop();
    static void reset();  // back to zero
    static uint64_t count();
    static uint64_t bytes();
};

}  // namespace bench
