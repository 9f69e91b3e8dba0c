// The test program: the engine's and the game's component types, and the probes that tests build
// from level data, are registered once before any test runs. Types local to one test file are
// registered by that file's fixture.
#include <gtest/gtest.h>

#include "engine/reflect/Registry.h"
#include "engine/io/Log.h"
#include "game/GameTypes.h"

#define TRICKDOOR_TEST_TYPES(X) \
    X(ScriptProbe)              \
    X(TriggerProbe)             \
    X(ProbeCondition)           \
    X(CountingPanel)            \
    X(DelayedProbe)

namespace game::test {
#define TRICKDOOR_DECLARE(C) \
    class C;                 \
    void registerType(eng::Registry&, eng::TypeTag<C>);
TRICKDOOR_TEST_TYPES(TRICKDOOR_DECLARE)
#undef TRICKDOOR_DECLARE
}  // namespace game::test

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    eng::Registry& registry = eng::Registry::process();
    if (!game::registerAllTypes(registry)) return 1;
#define TRICKDOOR_REGISTER(C) registerType(registry, eng::TypeTag<game::test::C>{});
    TRICKDOOR_TEST_TYPES(TRICKDOOR_REGISTER)
#undef TRICKDOOR_REGISTER
    for (const std::string& p : registry.resolve()) {
        eng::log::error("type registry: " + p);
        return 1;
    }
    return RUN_ALL_TESTS();
}
