#include "engine/render/Renderable.h"

#include <atomic>

#include "engine/reflect/Reflect.h"

namespace eng {

namespace {
// Only ever compared between renderables of one world, where a later one has a larger number
// whatever other contexts make meanwhile; atomic because contexts on other threads count too.
// (A constructor has no context yet to count in.)
std::atomic<uint64_t> nextCreationIndex{0};
}  // namespace

Renderable::Renderable() : creationIndex_(nextCreationIndex.fetch_add(1, std::memory_order_relaxed) + 1) {}

TRICKDOOR_REFLECT(Renderable) {
    t.abstract();
    t.field("sortingOrder", &Renderable::sortingOrder);
}

}  // namespace eng
