// Validates every scene, prefab and level under a resources folder against the type registry.
// Prints one line per problem as "file: object/path: message", then "N files, M problems".
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/host/EngineContext.h"
#include "engine/io/Log.h"
#include "engine/io/Resources.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Loader.h"
#include "engine/scene/World.h"
#include "game/GameTypes.h"

namespace fs = std::filesystem;

int main(int argc, char** argv) {
    eng::EngineContext engine;
    fs::path root = argc > 1 ? fs::path(argv[1]) : eng::Resources::root();
    std::error_code ec;
    if (!fs::is_directory(root, ec)) {
        std::fprintf(stderr, "levelcheck: %s is not a folder\n", root.string().c_str());
        return 2;
    }
    if (!game::registerAllTypes(eng::Registry::process())) return 2;  // the lines say which types
    eng::Resources::setRoot(root);
    eng::log::setEnabled(false);  // problems are printed below, once each

    size_t files = 0, problems = 0;
    for (const char* folder : {"Scene", "Prefab", "Level"}) {
        for (const std::string& resource : eng::Resources::list(folder, ".json")) {
            ++files;
            std::vector<eng::LoadProblem> found;
            eng::LoadOptions options;
            options.activate = false;  // build only: no hooks run
            options.logProblems = false;
            eng::GameObject* o = eng::Loader::instantiate(resource, nullptr, &found, options);
            for (auto& p : found) std::printf("%s\n", p.text().c_str());
            problems += found.size();
            if (o) eng::GameObject::Destroy(o);
            engine.world.flushDestroyed();
        }
    }
    std::printf("%zu files, %zu problems\n", files, problems);
    return problems > 0 ? 1 : 0;
}
