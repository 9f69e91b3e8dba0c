/*
 * Numbers renderables from 1 with one process-wide counter as they are constructed, and registers
 * sortingOrder for reflection.
 */
#include "engine/render/Renderable.h"

#include "engine/reflect/Reflect.h"

namespace eng {

namespace {
uint64_t nextCreationIndex = 0;
}

Renderable::Renderable() : creationIndex_(++nextCreationIndex) {}

TRICKDOOR_REFLECT(Renderable) {
    t.abstract();
    t.field("sortingOrder", &Renderable::sortingOrder);
}

}  // namespace eng
