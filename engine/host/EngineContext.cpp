#include "engine/host/EngineContext.h"

#include "engine/render/NullRenderer.h"

namespace eng {

namespace {
thread_local EngineContext* tCurrent = nullptr;
std::atomic<std::size_t> gNextSlot{0};  // slot numbers only, the same for every context
}  // namespace

std::size_t detail::nextLocalSlot() { return gNextSlot.fetch_add(1); }

detail::ThreadContextMark::ThreadContextMark(EngineContext* ctx) : self_(ctx), previous_(tCurrent) { tCurrent = ctx; }
detail::ThreadContextMark::~ThreadContextMark() {
    if (tCurrent == self_) tCurrent = previous_;
}

EngineContext::EngineContext()
    : ThreadContextMark(this),
      registry(Registry::process()),
      platform(*this),
      input(time),
      gestures(input, time),
      pick(*this),
      physics(sceneChanges),
      audio(time),
      renderSystem(*this),
      ui(*this),
      eventSystem(*this),
      tweens(time),
      scheduler(time),
      loader(*this),
      scenes(*this),
      frame(*this),
      world(*this) {}

EngineContext::~EngineContext() {
    // Hooks that run while the world goes down talk to this context, whichever is in use.
    Use use(*this);
    world.clear();
    scheduler.clear();
    physics.reset();  // the contacts of its last step let go of their objects
    audio.close();  // its sources went with the world
    while (!owned_.empty()) {
        std::unique_ptr<LocalBase> last = std::move(owned_.back());
        owned_.pop_back();
        for (LocalBase*& slot : locals_)
            if (slot == last.get()) slot = nullptr;
        last.reset();
    }
    renderer_.reset();
}

Renderer& EngineContext::renderer() {
    if (!renderer_) renderer_ = std::make_unique<NullRenderer>();
    return *renderer_;
}

void EngineContext::installRenderer(std::unique_ptr<Renderer> renderer) {
    renderer_ = std::move(renderer);
    ++rendererGeneration_;
}

EngineContext::Use::Use(EngineContext& ctx) : previous_(tCurrent) { tCurrent = &ctx; }
EngineContext::Use::~Use() { tCurrent = previous_; }

EngineContext& engine() {
    if (!tCurrent) {
        // Code that runs before any context exists (a static initialiser) is a bug of its own;
        // say so loudly rather than hand out a null reference.
        std::abort();
    }
    return *tCurrent;
}

bool hasEngine() { return tCurrent != nullptr; }

}  // namespace eng
