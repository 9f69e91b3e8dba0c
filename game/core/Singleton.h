#pragma once
// Base of the game's managers: any code reaches one through T::Instance(). The first request finds
// the manager in the loaded scene or, failing that, creates an object for it.
#include <string>
#include <typeinfo>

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
    static T* Instance() {
        if (T* cached = mInstance.get()) return cached;
        if (T* found = eng::world().findFirst<T>()) {
            mInstance.reset(found);
            return found;
        }
        eng::GameObject* holder = eng::GameObject::Create("Singleton of " + detail::singletonTypeName(typeid(T)));
        T* created = holder->AddComponent<T>();
        // The creation hook of T may already have stored itself (or another); keep what it chose.
        if (!mInstance.get()) mInstance.reset(created);
        return mInstance.get();
    }
    // Replaces the instance; subclasses call it from their creation hook to claim the role.
    static void Instance(T* value) { mInstance.reset(value); }

private:
    // A weak handle rather than a plain pointer: once the manager's object is destroyed (a test
    // that clears the world) the next request finds or creates a fresh one instead of dangling.
    static inline eng::Handle<T> mInstance;
};

}  // namespace game
