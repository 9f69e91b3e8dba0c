#pragma once
// Reuse of plain data objects, keyed by type, one store per engine context. Take hands out the
// most recently returned instance (or a new one); Return keeps it for the next Take.
//
// Instances travel as unique_ptr: an instance is either in the store or with one caller, so the
// same object can never be handed out twice.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/host/EngineContext.h"

namespace game::Core {

class ObjectPool {
public:
    template <class T> static std::unique_ptr<T> Take(eng::EngineContext& engine) {
        auto& idle = store<T>(engine).idle;
        if (idle.empty()) return std::make_unique<T>();
        std::unique_ptr<T> obj = std::move(idle.back());
        idle.pop_back();
        return obj;
    }
    template <class T> static void Return(eng::EngineContext& engine, std::unique_ptr<T> obj) {
        if (!obj) return;
        store<T>(engine).idle.push_back(std::move(obj));
    }
    template <class T> static void ReleaseAll(eng::EngineContext& engine) { store<T>(engine).idle.clear(); }
    template <class T> static size_t IdleCount(eng::EngineContext& engine) { return store<T>(engine).idle.size(); }

    // Lists come back empty (their capacity kept).
    static std::unique_ptr<std::vector<int64_t>> TakeListLong(eng::EngineContext& engine) {
        auto list = Take<std::vector<int64_t>>(engine);
        list->clear();
        return list;
    }
    static std::unique_ptr<std::vector<int32_t>> TakeListInt(eng::EngineContext& engine) {
        auto list = Take<std::vector<int32_t>>(engine);
        list->clear();
        return list;
    }

private:
    template <class T> struct Store {
        std::vector<std::unique_ptr<T>> idle;
    };
    template <class T> static Store<T>& store(eng::EngineContext& engine) { return engine.local<Store<T>>(); }
};

}  // namespace game::Core
