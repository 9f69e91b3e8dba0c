#include "game/replay/WholeGame.h"

#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "engine/host/EngineContext.h"
#include "engine/host/Platform.h"
#include "engine/io/Resources.h"
#include "engine/time/Clock.h"
#include "engine/ui/UIButton.h"
#include "game/GameRunner.h"
#include "game/core/GameCtrl.h"
#include "game/core/Level.h"
#include "game/platform/ads/SimulatedAdScreen.h"
#include "game/replay/GameReplayInput.h"
#include "game/replay/ReplayScript.h"
#include "game/ui/panels/LevelPanel.h"
#include "game/ui/panels/ResultPanel.h"
#include "game/ui/panels/StartPanel.h"

namespace game {

namespace {

constexpr double kLook = 0.5;      // seconds a player looks at a panel before pressing on
constexpr double kPatience = 15;   // seconds a step may wait for the game before the run stops

// Listed in the order of a full run, except that Result goes back to WaitLevel while levels
// remain. The number is printed when a step times out, so "step 1" in that message is WaitLevel.
enum class Phase { WaitStart, WaitLevel, Playing, Result, Home, LevelSelect, Back, PlayAgain, Done };

// A button counts as shown only when its handle resolves and its object is active in the
// hierarchy, so one under a hidden parent does not count.
bool shown(const eng::Handle<eng::UIButton>& b) { return b.get() && b->gameObject().activeInHierarchy(); }

}  // namespace

int runWholeGame(eng::EngineContext& engine, const eng::CommandLine& commandLine) {
    const std::vector<std::string>& names = GameCtrl::LevelNames();
    std::vector<ReplayScript> scripts;
    for (const std::string& name : names) {
        const std::string file = "Replay/" + name + ".win.json";
        const auto path = engine.resources.find(file, {});
        const auto text = path ? engine.resources.readFile(*path) : std::nullopt;
        std::string error;
        auto script = text ? ReplayScript::parse(*text, file, error) : std::nullopt;
        if (!script || script->level != name || script->expect != ReplayOutcome::Win) {
            std::printf("whole game: %s has no usable win replay (%s)\n", name.c_str(),
                        !text ? "no file" : !script ? error.c_str() : "not a win of this level");
            return 2;
        }
        scripts.push_back(std::move(*script));
    }

    eng::CommandLine cl = commandLine;
    cl.level.clear();  // from the start panel
    cl.replays.clear();
    if (cl.screenshot.empty()) cl.frames.reset();
    GameReplayInput input(engine);
    std::optional<ReplayPlayer> player;
    Phase phase = Phase::WaitStart;
    size_t current = 0;  // index of the level being played
    int won = 0;
    bool ok = false;
    double since = 0, realStart = 0, gameStart = 0;
    std::string why;

    auto stop = [&](std::string reason) {
        why = std::move(reason);
        phase = Phase::Done;
        engine.platform.quit();
    };
    auto next = [&](Phase p, double now) {
        phase = p;
        since = now;
    };

    auto perFrame = [&](int) {
        if (phase == Phase::Done) return;
        const double now = engine.time.realtimeSinceStartup();
        GameCtrl* gc = engine.world.findFirst<GameCtrl>();
        if (phase == Phase::WaitStart && since == 0) since = now;
        if (phase != Phase::Playing && now - since > kPatience) {
            stop("the game did not go on (waiting in step " + std::to_string(int(phase)) + ")");
            return;
        }
        if (!gc) return;
        StartPanel* start = gc->startPanel.get();
        ResultPanel* result = gc->resultPanel.get();
        LevelPanel* levels = gc->levelPanel.get();
        // An interstitial over anything: close it as a player would, once it lets you.
        if (SimulatedAdScreen* ad = engine.world.findFirst<SimulatedAdScreen>()) {
            if (ad->closable() && ad->closeButton()) input.tap(ad->closeButton()->gameObject());
            return;
        }
        switch (phase) {
            case Phase::WaitStart:
                if (!start || !start->IsShow() || now - since < kLook) return;
                if (gc->CurMaxLevelId() != 0) return stop("the run does not start from a fresh install");
                input.tap(start->playBtn->gameObject());
                return next(Phase::WaitLevel, now);
            case Phase::WaitLevel: {
                const int id = int(current) + 1;
                if (gc->CurLevelId() != id || gc->GameState() != EGameState::Play || !gc->curLevel.get()) return;
                player.emplace(scripts[current], input);
                realStart = now;
                gameStart = engine.time.time();
                return next(Phase::Playing, now);
            }
            case Phase::Playing: {
                const ReplayScript& script = scripts[current];
                const double t = now - realStart;
                const bool ended = gc->GameState() == EGameState::GameResult;
                if (!ended && t <= script.within) {
                    player->advance(t);
                    return;
                }
                const ReplayOutcome outcome = !ended ? ReplayOutcome::None : gc->GameResult() ? ReplayOutcome::Win : ReplayOutcome::Lose;
                std::printf("replay: %s\nresult: %s (%.2f s)\n", script.level.c_str(), outcomeName(outcome),
                            engine.time.time() - gameStart);
                std::fflush(stdout);
                input.releaseAll();
                player.reset();
                if (outcome != ReplayOutcome::Win) return stop(script.level + " was not won");
                ++won;
                return next(Phase::Result, now);
            }
            case Phase::Result:
                if (!result || !result->IsShow() || now - since < kLook) return;
                if (current + 1 < scripts.size()) {
                    if (!shown(result->nextBtn)) return stop("the result panel of " + scripts[current].level + " has no Next");
                    input.tap(result->nextBtn->gameObject());
                    ++current;
                    return next(Phase::WaitLevel, now);
                }
                if (shown(result->nextBtn)) return stop("the last level's result panel offers Next");
                input.tap(result->homeBtn->gameObject());
                return next(Phase::Home, now);
            case Phase::Home:
                if (!start || !start->IsShow() || now - since < kLook) return;
                input.tap(start->levelBtn->gameObject());
                return next(Phase::LevelSelect, now);
            case Phase::LevelSelect: {
                if (!levels || !levels->IsShow() || now - since < kLook) return;
                const int lastPage = int(scripts.size() + 9) / 10 - 1;
                if (levels->pageIndex != lastPage || shown(levels->rightBtn) || !shown(levels->leftBtn))
                    return stop("the level select does not open on its last page without a right button");
                std::printf("level select: page %d of %d, no right button\n", levels->pageIndex + 1, lastPage + 1);
                input.tap(levels->backBtn->gameObject());
                return next(Phase::Back, now);
            }
            case Phase::Back:
                if (!start || !start->IsShow() || now - since < kLook) return;
                input.tap(start->playBtn->gameObject());
                return next(Phase::PlayAgain, now);
            case Phase::PlayAgain:
                if (gc->GameState() != EGameState::Play || !gc->curLevel.get()) return;
                if (gc->CurLevelId() != int(scripts.size())) return stop("Play after the last level opened another level");
                std::printf("play after the last level: %s again\n", scripts.back().level.c_str());
                ok = true;
                phase = Phase::Done;
                engine.platform.quit();
                return;
            case Phase::Done: return;
        }
    };
    if (cl.headless) runHeadless(engine, cl, perFrame);
    else runWindowed(engine, cl, perFrame);
    if (ok) std::printf("whole game: %d levels won\n", won);
    else std::printf("whole game: stopped: %s\n", why.empty() ? "the window was closed" : why.c_str());
    return ok ? 0 : 1;
}

}  // namespace game
