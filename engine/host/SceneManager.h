#pragma once
// Scene changes: every object not marked persistent goes, then "Scene/<name>" is built.
//
// A change asked for while a frame runs (from a hook, a delayed call, a routine) happens after
// that frame ends, as the main loop and the headless driver call runPending(); outside a frame
// it happens at once. Objects are never torn down under the hooks that are running.
#include <functional>
#include <memory>
#include <string>

namespace eng {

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
    // False (with an error line, the current scene kept) when there is no such scene file.
    static bool loadScene(const std::string& name);
    static std::shared_ptr<SceneLoadOperation> loadSceneAsync(const std::string& name,
                                                              bool allowSceneActivation = true);
    // The name of the scene built last; empty before the first.
    static const std::string& activeSceneName();
    // The root object of the scene built last; null when it is gone.
    static GameObject* activeSceneRoot();

    // Called by the main loops around each frame.
    static void setFrameRunning(bool running);
    static void runPending();
    static void reset();  // tests
};

}  // namespace eng
