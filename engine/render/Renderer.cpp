#include "engine/render/Renderer.h"

#include "engine/render/NullRenderer.h"

namespace eng {

namespace {
std::unique_ptr<Renderer>& installed() {
    static std::unique_ptr<Renderer> r;
    return r;
}
uint32_t installCount = 0;
}  // namespace

Renderer& Renderer::current() {
    auto& r = installed();
    if (!r) r = std::make_unique<NullRenderer>();
    return *r;
}

void Renderer::install(std::unique_ptr<Renderer> renderer) {
    installed() = std::move(renderer);
    ++installCount;
}

uint32_t Renderer::generation() { return installCount; }

}  // namespace eng
