#include "engine/host/EngineContext.h"

#include <atomic>
#include <utility>

#include "engine/audio/AudioSystem.h"
#include "engine/host/Frame.h"
#include "engine/host/Platform.h"
#include "engine/host/SceneManager.h"
#include "engine/input/Gesture.h"
#include "engine/input/Input.h"
#include "engine/input/WorldPick.h"
#include "engine/io/Http.h"
#include "engine/io/Log.h"
#include "engine/io/Preferences.h"
#include "engine/io/Resources.h"
#include "engine/physics/Physics2D.h"
#include "engine/reflect/Registry.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/Loader.h"
#include "engine/scene/SceneChanges.h"
#include "engine/scene/World.h"
#include "engine/time/Clock.h"
#include "engine/time/Scheduler.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UISystem.h"

namespace eng {

namespace {
std::atomic<std::size_t> gNextSlot{0};  // slot numbers only, the same for every context
}  // namespace

std::size_t detail::nextLocalSlot() { return gNextSlot.fetch_add(1); }

template <class T> struct EngineContext::Member : MemberBase {
    template <class... Args> explicit Member(Args&&... args) : value(std::forward<Args>(args)...) {}
    T value;
};

template <class T, class... Args> T& EngineContext::make(Args&&... args) {
    auto member = std::make_unique<Member<T>>(std::forward<Args>(args)...);
    T& value = member->value;
    members_.push_back(std::move(member));
    return value;
}

EngineContext::EngineContext()
    : registry(Registry::process()),
      log(make<Log>()),
      resources(make<Resources>(log)),
      prefs(make<Preferences>(log)),
      platform(make<Platform>(*this)),
      time(make<Time>()),
      input(make<Input>(time)),
      pick(make<WorldPick>(*this)),
      gestures(make<GestureManager>(input, time, pick)),
      sceneChanges(make<SceneChanges>()),
      physics(make<Physics2D>(sceneChanges)),
      audio(make<AudioSystem>(time, resources, log)),
      renderSystem(make<RenderSystem>(*this)),
      ui(make<UISystem>(*this)),
      eventSystem(make<EventSystem>(*this)),
      tweens(make<Tweens>(time)),
      scheduler(make<Scheduler>(time)),
      http(make<HttpClient>(log)),
      loader(make<Loader>(*this)),
      scenes(make<SceneManager>(*this)),
      frame(make<Frame>(*this)),
      world(make<World>(*this)) {}

EngineContext::~EngineContext() {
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
    while (!members_.empty()) members_.pop_back();  // the systems, newest first
}

Renderer& EngineContext::renderer() {
    if (!renderer_) {
        renderer_ = std::make_unique<NullRenderer>();
        renderer_->useResources(resources);
        renderer_->useLog(log);
    }
    return *renderer_;
}

void EngineContext::installRenderer(std::unique_ptr<Renderer> renderer) {
    renderer_ = std::move(renderer);
    if (renderer_) renderer_->useResources(resources);
    if (renderer_) renderer_->useLog(log);
    ++rendererGeneration_;
}

}  // namespace eng
