// A level, prefab or scene file: parsed, built into a live tree (creation hooks, fields,
// references, checks), stepped by the physics world a few times, then destroyed.
#include <cstddef>
#include "engine/host/EngineContext.h"
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string_view>
#include <vector>

#include "engine/io/Json.h"
#include "engine/physics/Physics2D.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Loader.h"
#include "engine/scene/World.h"
#include "tests/fuzz/FuzzEngine.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    eng::EngineContext& ctx = fuzz::context();
    std::string error;
    std::optional<nlohmann::json> document =
        eng::parseJson(std::string_view(reinterpret_cast<const char*>(data), size), "Level/Fuzz", &error);
    if (!document) return 0;
    std::vector<eng::LoadProblem> problems;
    eng::LoadOptions options;
    options.logProblems = false;
    eng::GameObject* root = ctx.loader.instantiateJson(*document, "Level/Fuzz", nullptr, &problems, options);
    for (int i = 0; i < 3; ++i) {
        ctx.physics.step(0.02f);
        ctx.physics.dispatchContacts();
    }
    if (root) eng::GameObject::Destroy(root);
    ctx.world.flushDestroyed();
    return 0;
}
