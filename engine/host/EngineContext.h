#pragma once
// Everything the engine keeps between two calls: one object per running game. Two contexts in one
// process (two threads, or two levels interleaved on one thread) do not see each other.
//
// Made in the order of the members below and destroyed in the reverse order, with two rules on
// top: the world is cleared first (so every component's disable and destroy hooks still find the
// systems they talk to), and the per-file state the systems keep (caches, scratch lists, the
// sound device) goes next, newest first, before the named members.
//
// A component reaches its context through its object's world: `engine()` inside a component,
// `gameObject().world().engine()` from anywhere that holds an object. Code that is not a
// component gets the context passed in.
//
// The systems are only declared here and each lives in its own allocation, so this header stays
// light: a file that calls a system includes that system's header as well (`engine().input...`
// needs engine/input/Input.h), and changing a system rebuilds only the files that use it.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace eng {

class AudioSystem;
class EngineContext;
class EventSystem;
class Frame;
class GestureManager;
class HttpClient;
class Input;
class Loader;
class Log;
class Physics2D;
class Platform;
class Preferences;
class Registry;
class RenderSystem;
class Renderer;
class Resources;
class SceneManager;
class SceneChanges;
class Scheduler;
class Time;
class Tweens;
class UISystem;
class World;
struct WorldPick;

namespace detail {
std::size_t nextLocalSlot();
template <class T> std::size_t localSlot() {
    static const std::size_t slot = nextLocalSlot();
    return slot;
}
}  // namespace detail

class EngineContext {
    // The systems themselves, each on its own (see make() in the .cpp), in construction order.
    // Declared first: it is filled while the references below are bound.
    struct MemberBase {
        virtual ~MemberBase() = default;
    };
    template <class T> struct Member;
    std::vector<std::unique_ptr<MemberBase>> members_;
    template <class T, class... Args> T& make(Args&&... args);

public:
    EngineContext();
    ~EngineContext();
    EngineContext(const EngineContext&) = delete;
    EngineContext& operator=(const EngineContext&) = delete;

    // The component types: filled once at start-up, before any context, and only read afterwards,
    // so every context of the process shares the one the program filled.
    const Registry& registry;

    // In construction order. The log comes first and goes last: every other member may log.
    Log& log;
    Resources& resources;  // the files under resources/
    Preferences& prefs;
    Platform& platform;
    Time& time;
    Input& input;
    WorldPick& pick;
    GestureManager& gestures;
    SceneChanges& sceneChanges;  // of the world's objects, read by the physics
    Physics2D& physics;
    AudioSystem& audio;
    RenderSystem& renderSystem;
    UISystem& ui;
    EventSystem& eventSystem;
    Tweens& tweens;
    Scheduler& scheduler;
    HttpClient& http;
    Loader& loader;
    SceneManager& scenes;
    Frame& frame;
    World& world;

    // The installed back end; the null one until a host installs another.
    Renderer& renderer();
    // The renderer reads its textures through this context's resources.
    void installRenderer(std::unique_ptr<Renderer> renderer);
    // Changes on every install, so components can tell that their cached texture refs are stale.
    uint32_t rendererGeneration() const { return rendererGeneration_; }

    // State a source file keeps for its system (a cache, a kept list), one per context, made on
    // first use and destroyed with the context.
    template <class T> T& local() {
        const std::size_t slot = detail::localSlot<T>();
        if (slot >= locals_.size()) locals_.resize(slot + 1);
        if (!locals_[slot]) {
            auto made = std::make_unique<Local<T>>();
            T& value = made->value;
            locals_[slot] = made.get();
            owned_.push_back(std::move(made));
            return value;
        }
        return static_cast<Local<T>*>(locals_[slot])->value;
    }

private:
    struct LocalBase {
        virtual ~LocalBase() = default;
    };
    template <class T> struct Local : LocalBase {
        T value{};
    };
    std::vector<LocalBase*> locals_;                 // by slot
    std::vector<std::unique_ptr<LocalBase>> owned_;  // by creation, destroyed newest first
    std::unique_ptr<Renderer> renderer_;
    uint32_t rendererGeneration_ = 0;
};

}  // namespace eng
