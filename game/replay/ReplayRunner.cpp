#include "game/replay/ReplayRunner.h"

#include <cstdio>
#include <optional>
#include <vector>

#include "engine/host/EngineContext.h"
#include "engine/host/Platform.h"
#include "engine/io/Resources.h"
#include "engine/scene/World.h"
#include "engine/time/Clock.h"
#include "engine/ui/UIButton.h"
#include "game/GameRunner.h"
#include "game/core/GameCtrl.h"
#include "game/platform/ads/SimulatedAdScreen.h"
#include "game/replay/GameReplayInput.h"
#include "game/replay/ReplayScript.h"

namespace game {

namespace {
constexpr double kLookAtResult = 0.5;  // seconds on a result before the next replay's level
}  // namespace

int runReplay(eng::EngineContext& engine, const eng::CommandLine& commandLine) {
    std::vector<ReplayScript> scripts;
    for (const std::string& file : commandLine.replays) {
        const auto text = eng::Resources::readFile(file);
        if (!text) {
            std::printf("replay: cannot read %s\nresult: none (0.00 s)\n", file.c_str());
            return 2;
        }
        std::string error;
        auto script = ReplayScript::parse(*text, file, error);
        if (!script) {
            std::printf("replay: %s\nresult: none (0.00 s)\n", error.c_str());
            return 2;
        }
        const auto& names = GameCtrl::LevelNames();
        if (std::find(names.begin(), names.end(), script->level) == names.end()) {
            std::printf("replay: %s: no level named \"%s\" in the catalogue\nresult: none (0.00 s)\n", file.c_str(),
                        script->level.c_str());
            return 2;
        }
        scripts.push_back(std::move(*script));
    }
    if (scripts.empty()) return 2;

    eng::CommandLine cl = commandLine;
    cl.level = scripts.front().level;
    // A screenshot of a replay is taken after --frames frames; otherwise the replay decides the end.
    if (cl.screenshot.empty()) cl.frames.reset();
    GameReplayInput input(engine);
    std::optional<ReplayPlayer> player;
    size_t current = 0;
    bool allExpected = true, between = false;
    double realStart = 0, gameStart = 0, gameTaken = 0, resultAt = 0;

    // Steps are timed in real seconds since the level began, so a script can wait out a pause.
    // Several scripts play one after another in the same session, each in its own level: after a
    // result the player looks at it for a moment, closes an advertisement that comes up, then the
    // next level starts.
    auto perFrame = [&](int) {
        if (current >= scripts.size()) return;
        const double now = engine.time.realtimeSinceStartup();
        if (between) {
            if (now - resultAt < kLookAtResult) return;
            if (SimulatedAdScreen* ad = engine.world.findFirst<SimulatedAdScreen>()) {
                if (ad->closable() && ad->closeButton()) input.tap(ad->closeButton()->gameObject());
                return;
            }
            between = false;
            if (!startLevel(engine, scripts[current].level)) {
                allExpected = false;
                current = scripts.size();
                engine.platform.quit();
            }
            return;
        }
        const ReplayScript& script = scripts[current];
        if (!player) {
            player.emplace(script, input);
            realStart = now;
            gameStart = engine.time.time();
        }
        const double t = now - realStart;
        gameTaken = engine.time.time() - gameStart;
        GameCtrl* gc = GameCtrl::Instance(engine.world);
        ReplayOutcome outcome = ReplayOutcome::None;
        bool done = false;
        if (gc->GameState() == EGameState::GameResult) {
            outcome = gc->GameResult() ? ReplayOutcome::Win : ReplayOutcome::Lose;
            done = true;
        } else if (t > script.within) {
            done = true;
        } else {
            player->advance(t);
        }
        if (!done) return;
        if (scripts.size() > 1) std::printf("replay: %s\n", script.level.c_str());
        std::printf("result: %s (%.2f s)\n", outcomeName(outcome), gameTaken);
        std::fflush(stdout);
        allExpected &= outcome == script.expect;
        input.releaseAll();  // nothing held over into the next level
        player.reset();
        between = ++current < scripts.size();
        resultAt = now;
        if (!between) engine.platform.quit();
    };
    if (cl.headless) runHeadless(engine, cl, perFrame);
    else runWindowed(engine, cl, perFrame);
    if (current < scripts.size()) {  // the window was closed before the end
        std::printf("result: none (%.2f s)\n", gameTaken);
        return 1;
    }
    return allExpected ? 0 : 1;
}

}  // namespace game
