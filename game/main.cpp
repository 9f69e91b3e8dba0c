// Trick Door: the windowed game, or with --headless a run without window or sound.
#include <cstdio>

#include "engine/host/CommandLine.h"
#include "engine/host/EngineContext.h"
#include "game/GameRunner.h"
#include "game/GameTypes.h"
#include "game/replay/ReplayRunner.h"
#include "game/replay/WholeGame.h"

int main(int argc, char** argv) {
    const eng::CommandLine cl = eng::CommandLine::parse(argc, argv);
    if (cl.help) {
        std::fputs(eng::CommandLine::usage(), stdout);
        return 0;
    }
    // A type the code declares but does not register is a fault of the build: say so, play on.
    game::registerAllTypes(eng::Registry::process());
    // Replays on several threads make a context per replay themselves.
    if (!cl.replays.empty() && cl.jobs > 1) return game::runReplayJobs(cl);
    eng::EngineContext engine;  // the whole engine of this run, made before anything uses it
    if (cl.wholeGame) return game::runWholeGame(engine, cl);
    if (!cl.replays.empty()) return game::runReplay(engine, cl);
    return cl.headless ? game::runHeadless(engine, cl) : game::runWindowed(engine, cl);
}
