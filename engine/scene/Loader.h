#pragma once
// Builds scene objects from the JSON files of scenes, prefabs and levels.
//
//   { "name": "Key", "position": [0, -3], "rotation": 90, "scale": [1, 2], "active": true,
//     "layer": "Key", "tag": "Key",
//     "components": [ { "type": "SpriteRenderer", "sprite": "Sprites/World/key" } ],
//     "children": [ ... ] }
//   { "prefab": "Prefab/Door", "name": "Door", "position": [7, -3],
//     "components": [ ...fields for the prefab root's components of the same type, or new ones... ],
//     "overrides": { "Leaf": { "SpriteRenderer": { "color": [1, 0, 0] } } } }
//
// Every creation hook of what was built runs before any start hook; references are resolved
// once the whole tree exists. Broken data is reported as "file: object/path: message" and
// never stops the load.
#include <functional>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace eng {

class EngineContext;
class GameObject;
class Resources;
class Transform;

struct LoadProblem {
    std::string file;
    std::string objectPath;
    std::string message;
    std::string text() const { return file + ": " + objectPath + ": " + message; }
};

struct LoadOptions {
    bool activate = true;  // false: build but leave the root switched off, running no hooks
    bool logProblems = true;
};

class Loader {
public:
    // Builds into the context's world; the context must outlive it.
    explicit Loader(EngineContext& ctx);
    ~Loader();
    Loader(const Loader&) = delete;
    Loader& operator=(const Loader&) = delete;

    // "Level/Level_Easy", "Prefab/Key": the file under resources/. Null when the file itself is
    // missing or not valid JSON.
    GameObject* instantiate(std::string_view resourcePath, Transform* parent = nullptr,
                            std::vector<LoadProblem>* problems = nullptr, LoadOptions options = {});
    GameObject* instantiateJson(const nlohmann::json& data, std::string_view fileName, Transform* parent = nullptr,
                                std::vector<LoadProblem>* problems = nullptr, LoadOptions options = {});
    // Parsed files are kept; a designer's reload clears them.
    void clearCache();
    // Reads and parses `resourcePath` and every prefab it names, at any depth, on a thread of
    // their own, for the loads that come next (the first scene, while the window is made); a
    // load waits for a file only while it is being read. Files already parsed are not read again.
    void readAhead(std::string_view resourcePath);

private:
    struct CachedFile;
    struct Ahead;
    struct Pending;
    class Builder;
    // The entry stays where it is until the cache is cleared.
    const std::shared_ptr<CachedFile>& loadFile(std::string_view resourcePath);
    static std::shared_ptr<CachedFile> parseFile(const Resources& resources, std::string_view resourcePath);

    EngineContext& ctx_;
    struct PathHash {
        using is_transparent = void;
        size_t operator()(std::string_view path) const { return std::hash<std::string_view>{}(path); }
    };
    std::unordered_map<std::string, std::shared_ptr<CachedFile>, PathHash, std::equal_to<>> files_;  // by resource path
    std::unique_ptr<Ahead> ahead_;  // made by readAhead
    // The fields waiting for the whole tree, kept between loads so that a large level does not
    // grow the list again each time (a load inside a load starts a list of its own).
    std::vector<Pending> pending_;
};

}  // namespace eng
