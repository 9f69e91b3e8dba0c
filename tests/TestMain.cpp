// The test program: the engine's and the game's component types, and the probes that tests build
// from level data, are registered once before any test runs. Types local to one test file are
// registered by that file's fixture. A test that needs an engine makes a context of its own (most
// through EngineFixture), so no test sees what another left behind, in any order.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <string_view>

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
    // No screen, no speakers and SDL's own drawing, unless the caller chose otherwise. ctest's
    // discovered tests used to receive only the first of these, so the sound output tests were skipped.
    for (const char* setting : {"SDL_VIDEODRIVER=dummy", "SDL_AUDIODRIVER=dummy", "SDL_RENDER_DRIVER=software"}) {
        const std::string_view s(setting);
        const std::string name(s.substr(0, s.find('='))), value(s.substr(s.find('=') + 1));
        ::setenv(name.c_str(), value.c_str(), 0);
    }
    // Tests read log lines, also in a release build (whose log starts off): every context's log
    // starts on.
    ::setenv("TRICKDOOR_LOG", "on", 1);
    eng::Registry& registry = eng::Registry::process();
    if (!game::registerAllTypes(registry)) return 1;
#define TRICKDOOR_REGISTER(C) registerType(registry, eng::TypeTag<game::test::C>{});
    TRICKDOOR_TEST_TYPES(TRICKDOOR_REGISTER)
#undef TRICKDOOR_REGISTER
    for (const std::string& p : registry.resolve()) {
        eng::logToStderr(eng::LogLevel::Error, "type registry: " + p);
        return 1;
    }
    return RUN_ALL_TESTS();
}
