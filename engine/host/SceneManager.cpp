#include "engine/host/SceneManager.h"

#include "engine/host/EngineContext.h"

#include <vector>

#include "engine/io/Log.h"
#include "engine/io/Resources.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Handle.h"
#include "engine/scene/Loader.h"
#include "engine/scene/World.h"

namespace eng {

bool SceneManager::sceneExists(const std::string& name) const {
    if (name.empty() || !ctx_.resources.find("Scene/" + name, {".json", ".jsonc"})) {
        ctx_.log.error("scene not found: " + name);
        return false;
    }
    return true;
}

void SceneManager::build(const std::string& name) {
    ctx_.world.clear(false);
    GameObject* root = ctx_.loader.instantiate("Scene/" + name);
    state_.active = name;
    state_.root = Handle<GameObject>(root);
    ctx_.log.info("scene loaded: " + name);
}

bool SceneManager::loadScene(const std::string& name) {
    if (!sceneExists(name)) return false;
    if (state_.frameRunning)
        state_.pending = name;
    else
        build(name);
    return true;
}

std::shared_ptr<SceneLoadOperation> SceneManager::loadSceneAsync(const std::string& name,
                                                                 bool allowSceneActivation) {
    auto op = std::make_shared<SceneLoadOperation>();
    op->sceneName = name;
    op->allowSceneActivation = allowSceneActivation;
    if (!sceneExists(name)) {
        op->isDone = true;  // nothing will come; waiters must not hang
        return op;
    }
    op->progress = 0.9f;  // files are read when built; the rest of the work is activation
    state_.operations.push_back(op);
    if (!state_.frameRunning) runPending();
    return op;
}

const std::string& SceneManager::activeSceneName() const { return state_.active; }
GameObject* SceneManager::activeSceneRoot() const { return state_.root.get(); }

void SceneManager::setFrameRunning(bool running) { state_.frameRunning = running; }

void SceneManager::runPending() {
    State& s = state_;
    if (!s.pending.empty()) {
        std::string name = std::move(s.pending);
        s.pending.clear();
        build(name);
    }
    // Operations still held wait; one allowed is built, then told.
    auto ops = s.operations;
    for (auto& op : ops) {
        if (!op->allowSceneActivation || op->isDone) continue;
        std::erase(s.operations, op);
        build(op->sceneName);
        op->progress = 1;
        op->isDone = true;
        if (auto done = std::move(op->completed)) done();
    }
}

void SceneManager::reset() { state_ = State{}; }

}  // namespace eng
