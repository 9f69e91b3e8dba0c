#pragma once
// Base of the game's managers: any code reaches one through T::Instance(world()). The first request finds
// the manager in the loaded scene or, failing that, creates an object for it.
#include <string>
#include <typeinfo>

#include "engine/host/EngineContext.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Handle.h"
#include "engine/scene/World.h"

namespace game {

namespace detail {
// "game::NBEvent::EventManager" -> "NBEvent.EventManager": the name as the game's designers write it.
std::string singletonTypeName(const std::type_info& type);
}  // namespace detail

template <class T>
class Singleton : public eng::Component {
public:
    // Cached instance, else the first T on an active object, else a new object "Singleton of <T>".
    // Each world has its own.
    static T* Instance(eng::World& world) {
        eng::Handle<T>& instance = slot(world);
        if (T* cached = instance.get()) return cached;
        if (T* found = world.findFirst<T>()) {
            instance.reset(found);
            return found;
        }
        eng::GameObject* holder = world.createObject("Singleton of " + detail::singletonTypeName(typeid(T)));
        T* created = holder->AddComponent<T>();
        // The creation hook of T may already have stored itself (or another); keep what it chose.
        if (!instance.get()) instance.reset(created);
        return instance.get();
    }
    // Replaces the instance; subclasses call it from their creation hook to claim the role.
    static void Instance(eng::World& world, T* value) { slot(world).reset(value); }
    void claimInstance() { slot(world()).reset(static_cast<T*>(this)); }

private:
    // A weak handle rather than a plain pointer: once the manager's object is destroyed (a test
    // that clears the world) the next request finds or creates a fresh one instead of dangling.
    struct Slot {
        eng::Handle<T> handle;
    };
    static eng::Handle<T>& slot(eng::World& world) { return world.engine().template local<Slot>().handle; }
};

}  // namespace game
