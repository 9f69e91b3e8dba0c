#pragma once
// Scene changes: every object not marked persistent goes, then "Scene/<name>" is built.
//
// A change asked for while a frame runs (from a hook, a delayed call, a routine) happens after
// that frame ends, as the main loop and the headless driver call runPending(); outside a frame
// it happens at once. Objects are never torn down under the hooks that are running.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Handle.h"

namespace eng {

class EngineContext;
class GameObject;

// A background load. With allowSceneActivation false it waits at progress 0.9 until allowed.
struct SceneLoadOperation {
    std::string sceneName;
    bool allowSceneActivation = true;
    bool isDone = false;
    float progress = 0;
    std::function<void()> completed;  // runs once, after the scene is built
};

class SceneManager {
public:
    // Builds into the world of `ctx` with its loader and resources, reached on each call (the
    // world is built after this).
    explicit SceneManager(EngineContext& ctx) : ctx_(ctx) {}
    SceneManager(const SceneManager&) = delete;
    SceneManager& operator=(const SceneManager&) = delete;

    // False (with an error line, the current scene kept) when there is no such scene file.
    bool loadScene(const std::string& name);
    std::shared_ptr<SceneLoadOperation> loadSceneAsync(const std::string& name, bool allowSceneActivation = true);
    // The name of the scene built last; empty before the first.
    const std::string& activeSceneName() const;
    // The root object of the scene built last; null when it is gone.
    GameObject* activeSceneRoot() const;

    // Called by the main loops around each frame.
    void setFrameRunning(bool running);
    void runPending();
    void reset();  // tests

private:
    struct State {
        bool frameRunning = false;
        std::string pending;  // a plain load asked for during the frame (the last request wins)
        std::vector<std::shared_ptr<SceneLoadOperation>> operations;
        std::string active;
        Handle<GameObject> root;
    };
    bool sceneExists(const std::string& name) const;
    void build(const std::string& name);

    EngineContext& ctx_;
    State state_;
};

}  // namespace eng
