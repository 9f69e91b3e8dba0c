// Validates every scene, prefab and level under a resources folder against the type registry.
// Prints one line per problem as "file: object/path: message", then "N files, M problems".
//
// With --thoughtless it plays thoughtless input against every level instead (ThoughtlessCheck.h):
//   levelcheck --thoughtless [--level NAME]... [--strategy NAME]... [--jobs N] [--verbose] [resources]
// With --unused it lists the level components that no level uses (UnusedReport.h):
//   levelcheck --unused [resources]
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/host/EngineContext.h"
#include "engine/io/Log.h"
#include "engine/io/Resources.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Loader.h"
#include "engine/scene/World.h"
#include "game/GameTypes.h"
#include "tools/levelcheck/ThoughtlessCheck.h"
#include "tools/levelcheck/UnusedReport.h"

namespace fs = std::filesystem;

namespace {

int checkFiles(eng::EngineContext& engine) {
    engine.log.setEnabled(false);  // problems are printed below, once each
    size_t files = 0, problems = 0;
    for (const char* folder : {"Scene", "Prefab", "Level"}) {
        for (const std::string& resource : engine.resources.list(folder, ".json")) {
            ++files;
            std::vector<eng::LoadProblem> found;
            eng::LoadOptions options;
            options.activate = false;  // build only: no hooks run
            options.logProblems = false;
            eng::GameObject* o = engine.loader.instantiate(resource, nullptr, &found, options);
            for (auto& p : found) std::printf("%s\n", p.text().c_str());
            problems += found.size();
            if (o) eng::GameObject::Destroy(o);
            engine.world.flushDestroyed();
        }
    }
    std::printf("%zu files, %zu problems\n", files, problems);
    return problems > 0 ? 1 : 0;
}

int usage() {
    std::fprintf(stderr,
                 "usage: levelcheck [resources]\n"
                 "       levelcheck --thoughtless [--level NAME]... [--strategy NAME]... [--jobs N] [--verbose] [resources]\n"
                 "       levelcheck --unused [resources]\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    eng::EngineContext engine;
    bool thoughtless = false, unused = false;
    levelcheck::ThoughtlessOptions options;
    std::optional<fs::path> folder;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const bool hasValue = i + 1 < argc;
        if (arg == "--thoughtless") thoughtless = true;
        else if (arg == "--unused") unused = true;
        else if (arg == "--verbose") options.verbose = true;
        else if (arg == "--level" && hasValue) options.levels.push_back(argv[++i]);
        else if (arg == "--strategy" && hasValue) options.strategies.push_back(argv[++i]);
        else if (arg == "--jobs" && hasValue) options.jobs = std::atoi(argv[++i]);
        else if (arg.rfind("--", 0) == 0 || folder) return usage();
        else folder = fs::path(arg);
    }
    const fs::path root = folder ? *folder : engine.resources.root();
    std::error_code ec;
    if (!fs::is_directory(root, ec)) {
        std::fprintf(stderr, "levelcheck: %s is not a folder\n", root.string().c_str());
        return 2;
    }
    if (!game::registerAllTypes(eng::Registry::process())) return 2;  // the lines say which types
    engine.resources.setRoot(root);
    if (unused) {
        engine.log.setEnabled(false);
        return levelcheck::runUnused(engine);
    }
    return thoughtless ? levelcheck::runThoughtless(engine, options) : checkFiles(engine);
}
