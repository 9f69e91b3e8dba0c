/*
 * Replaces the program's global operator new and delete to count allocations and the bytes asked
 * for. The new operators go through one function, which adds to shared atomic counters while
 * counting is on and then takes the memory from the C library; the delete operators hand it back
 * with free. A caller resets the counters, starts counting, runs the code to be measured, stops,
 * and reads the figures. On request, the first counted allocations are also printed to standard
 * error with their call stacks.
 */
#include "tools/bench/Allocations.h"

#include <dlfcn.h>
#include <execinfo.h>
#include <unistd.h>

#include <atomic>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <new>

namespace bench {

namespace {
// Relaxed: the figures are read on the main thread after it switched counting off.
std::atomic<bool> counting{false};
std::atomic<uint64_t> allocations{0};
std::atomic<uint64_t> allocatedBytes{0};

// TRICKDOOR_ALLOC_TRACE=N prints where the first N counted allocations came from, as
// "file+offset" lines for addr2line -f -C -e FILE OFFSET.
long traceLeft() {
    static long left = [] {
        const char* v = std::getenv("TRICKDOOR_ALLOC_TRACE");
        return v ? std::atol(v) : 0L;
    }();
    return left;
}
std::atomic<long> traced{0};
// One flag per thread, so a thread that is tracing doesn't stop another from doing so.
thread_local bool tracing = false;

// The flag is tested first, so an allocation made while tracing neither recurses nor uses up the
// limit. With N = 2 the counter returns 0 and 1 for the two that print, then 2, which stops here.
void trace(std::size_t size) {
    if (tracing || traced.fetch_add(1, std::memory_order_relaxed) >= traceLeft()) return;
    tracing = true;  // backtrace itself may allocate
    void* frames[16];
    const int n = backtrace(frames, 16);
    char line[512];
    // Formats into a buffer on the stack and writes straight to descriptor 2, which avoids the
    // buffers of stdio streams.
    int len = std::snprintf(line, sizeof line, "allocation of %zu bytes:\n", size);
    if (len > 0) (void)!write(2, line, size_t(len));
    // Starts at 2 to leave out the innermost frames, which are trace and allocate when neither is
    // inlined.
    for (int i = 2; i < n; ++i) {
        Dl_info info{};
        if (!dladdr(frames[i], &info) || !info.dli_fname) continue;
        // The offset is counted from where the module is loaded. A return address points after the
        // call, so one is taken off to land inside it: base + 0x1235 prints as 0x1234.
        len = std::snprintf(line, sizeof line, "  %s+0x%lx\n", info.dli_fname,
                            static_cast<unsigned long>(static_cast<char*>(frames[i]) - static_cast<char*>(info.dli_fbase)) - 1);
        if (len > 0) (void)!write(2, line, size_t(len));
    }
    tracing = false;
}

// Returns null when memory runs out; the callers decide whether that becomes bad_alloc. The size
// is counted as asked for, before any rounding.
void* allocate(std::size_t size, std::size_t alignment) {
    if (counting.load(std::memory_order_relaxed)) {
        allocations.fetch_add(1, std::memory_order_relaxed);
        allocatedBytes.fetch_add(size, std::memory_order_relaxed);
        if (traceLeft() > 0) trace(size);
    }
    // malloc(0) may return null, which would look like a failure, while operator new must return a
    // real pointer for size 0.
    if (size == 0) size = 1;
    void* p = nullptr;
    // malloc already meets alignments up to this one. Above it the size is rounded up: 100 bytes
    // aligned to 64 become 163 / 64 * 64 = 128.
    if (alignment <= alignof(std::max_align_t)) {
        p = std::malloc(size);
    } else {
        // aligned_alloc wants a size that is a multiple of the alignment.
        p = std::aligned_alloc(alignment, (size + alignment - 1) / alignment * alignment);
    }
    return p;
}
}  // namespace

void Allocations::start() { counting.store(true, std::memory_order_relaxed); }
// Clears the figures only: counting stays on or off as it was, and the number of traces already
// printed is kept.
void Allocations::reset() {
    allocations.store(0, std::memory_order_relaxed);
    allocatedBytes.store(0, std::memory_order_relaxed);
}

void Allocations::stop() { counting.store(false, std::memory_order_relaxed); }
uint64_t Allocations::count() { return allocations.load(std::memory_order_relaxed); }
uint64_t Allocations::bytes() { return allocatedBytes.load(std::memory_order_relaxed); }

}  // namespace bench

// Every form of the global operator new and delete, so nothing slips past the count.
void* operator new(std::size_t size) {
    if (void* p = bench::allocate(size, alignof(std::max_align_t))) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) {
    if (void* p = bench::allocate(size, alignof(std::max_align_t))) return p;
    throw std::bad_alloc();
}
void* operator new(std::size_t size, std::align_val_t al) {
    if (void* p = bench::allocate(size, std::size_t(al))) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size, std::align_val_t al) {
    if (void* p = bench::allocate(size, std::size_t(al))) return p;
    throw std::bad_alloc();
}
// The nothrow forms pass the null on to the caller instead of throwing.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    return bench::allocate(size, alignof(std::max_align_t));
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    return bench::allocate(size, alignof(std::max_align_t));
}
void* operator new(std::size_t size, std::align_val_t al, const std::nothrow_t&) noexcept {
    return bench::allocate(size, std::size_t(al));
}
void* operator new[](std::size_t size, std::align_val_t al, const std::nothrow_t&) noexcept {
    return bench::allocate(size, std::size_t(al));
}

// Memory from malloc and from aligned_alloc is both released by free, so the size and alignment
// given to the other forms aren't needed. A new operator that took memory elsewhere would break
// all of these.
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t, const std::nothrow_t&) noexcept { std::free(p); }
