// The game's benchmarks: level load, headless frame, software-rendered frame and start-up, one
// of each per level file found in resources/Level/ when the program starts.
//
//   build/bin/bench                                  every benchmark
//   build/bin/bench --benchmark_filter='BM_Frame/'   one family
//   build/bin/bench --benchmark_format=json          figures for scripts
//
// The game log is off while measuring (TRICKDOOR_LOG=on keeps it).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/host/EngineContext.h"
#include "engine/host/CommandLine.h"
#include "engine/host/Frame.h"
#include "engine/host/HeadlessDriver.h"
#include "engine/host/Platform.h"
#include "engine/host/SceneManager.h"
#include "engine/input/Input.h"
#include "engine/io/Log.h"
#include "engine/io/Resources.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Renderer.h"
#include "engine/render/SdlRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Loader.h"
#include "engine/scene/World.h"
#include "engine/time/Clock.h"
#include "engine/time/Scheduler.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"
#include "game/GameRunner.h"
#include "game/GameTypes.h"
#include "game/core/GameCtrl.h"
#include "game/core/Level.h"
#include "game/platform/ads/SimulatedAdScreen.h"
#include "game/player/ButtonPress.h"
#include "game/player/Character.h"
#include "game/player/UnitCtrl.h"
#include "game/ui/panels/StartPanel.h"
#include "tools/bench/Allocations.h"

namespace {

constexpr float kFrameTime = 1.0f / 60.0f;         // the headless frame time
constexpr int kSettleFrames = 60;                  // the first second of a level is not steady
constexpr int kFramesPerVisit = 600;               // reload after ten seconds, so a level stays in play
constexpr glm::ivec2 kScreen{1280, 720};

eng::CommandLine benchCommandLine() {
    eng::CommandLine cl;
    cl.headless = true;
    cl.size = kScreen;
    return cl;
}

bool keepLog() {
    const char* v = std::getenv("TRICKDOOR_LOG");
    return v && std::string(v) == "on";
}

// One frame as the headless driver runs it.
void frame() {
    eng::SceneManager::setFrameRunning(true);
    eng::Frame::run(kFrameTime);
    eng::SceneManager::setFrameRunning(false);
    eng::SceneManager::runPending();
}

// Nothing left of an earlier session: no objects, no pending work, clocks at zero, files unread.
void clearEverything() {
    eng::world().clear(true);
    eng::world().flushDestroyed();
    eng::Scheduler::instance().clear();
    eng::SceneManager::reset();
    eng::Time::reset();
    eng::Frame::reset();
    eng::Loader::clearCache();
}

// The main scene built and started, as a headless run has it before its first frame.
void startMainScene() {
    eng::SceneManager::loadScene("Main");
    eng::world().runStarts();
}

// The headless host and a started game, made once and reused by every benchmark.
game::GameCtrl* game() {
    static std::unique_ptr<eng::HeadlessDriver> driver;
    if (!driver) {
        const eng::CommandLine cl = benchCommandLine();
        driver = std::make_unique<eng::HeadlessDriver>(cl);
        game::setupRun(eng::engine(), cl);
    }
    if (!eng::world().findFirst<game::GameCtrl>()) {
        clearEverything();
        startMainScene();
        frame();
    }
    if (!keepLog()) eng::log::setEnabled(false);
    return game::GameCtrl::Instance();
}

int catalogueId(const std::string& levelName) {
    const auto& names = game::GameCtrl::LevelNames();
    const auto at = std::find(names.begin(), names.end(), levelName);
    return at == names.end() ? 0 : int(at - names.begin()) + 1;
}

// Puts a level in place the way the game does: through the catalogue when the level is in it,
// otherwise the same steps by hand (a level a designer has not listed yet).
bool loadLevel(game::GameCtrl& gc, const std::string& levelName) {
    if (const int id = catalogueId(levelName); id != 0) {
        gc.LoadLevel(id);
        return gc.curLevel.get() != nullptr;
    }
    gc.ReleaseCurLevel();
    eng::GameObject* root = eng::Loader::instantiate("Level/" + levelName);
    game::Level* level = root ? root->GetComponent<game::Level>() : nullptr;
    if (!level) {
        if (root) eng::GameObject::Destroy(root);
        return false;
    }
    gc.curLevel.reset(level);
    game::LevelData data;
    data.prefabName = levelName;
    gc.curLevelData = data;
    level->Init(data);
    root->transform().setPosition(glm::vec3(0.0f));
    root->SetActive(true);
    if (game::Character* c = gc.curCharacter.get()) {
        c->transform().setPosition(level->GetStartPos());
        c->transform().setLocalScale(glm::vec3(level->defaultUnitSize));
        c->gameObject().SetActive(true);
    }
    return true;
}

// A level in play: loaded, the play panel shown over it, its first second run. What an earlier
// visit may have left on screen goes first: an interstitial from a result (which also stops game
// time) and the result panel.
bool playLevel(game::GameCtrl& gc, const std::string& levelName) {
    while (game::SimulatedAdScreen* ad = eng::world().findFirst<game::SimulatedAdScreen>()) {
        eng::GameObject::Destroy(&ad->gameObject());
        eng::world().flushDestroyed();
    }
    const bool fromResult = gc.GameState() == game::EGameState::GameResult;
    if (!loadLevel(gc, levelName)) return false;
    gc.ShowPlayPanel(fromResult ? game::EPanelType::Result : game::EPanelType::Start);
    if (game::StartPanel* start = gc.startPanel.get()) start->Hide();
    for (int i = 0; i < kSettleFrames; ++i) frame();
    return true;
}

// A finger down on the play panel's left button and kept there (most levels start by a wall on
// the left): the button, the event system and the character under a held control, as in play.
constexpr eng::PointerId kHeldFinger = 1;

bool holdLeftButton() {
    game::UnitCtrl* ctrl = eng::world().findFirst<game::UnitCtrl>();
    game::ButtonPress* left = ctrl ? ctrl->leftButton.get() : nullptr;
    auto* rt = left ? left->gameObject().GetComponent<eng::RectTransform>() : nullptr;
    if (!rt || !rt->canvas()) return false;
    const eng::UIRect r = rt->worldRect();
    eng::Input::injectPointerDown(kHeldFinger, rt->canvas()->canvasToScreen((r.min + r.max) * 0.5f));
    for (int i = 0; i < kSettleFrames; ++i) frame();
    return true;
}

void releaseFinger() {
    if (const auto at = eng::Input::pointerPosition(kHeldFinger)) eng::Input::injectPointerUp(kHeldFinger, *at);
    frame();
}

void releaseLevel(game::GameCtrl& gc) {
    gc.ReleaseCurLevel();
    eng::world().flushDestroyed();
}

void BM_LevelLoad(benchmark::State& state, const std::string& levelName) {
    game::GameCtrl& gc = *game();
    releaseLevel(gc);
    for (auto _ : state) {
        if (!loadLevel(gc, levelName)) {
            state.SkipWithError("the level does not load");
            break;
        }
        releaseLevel(gc);
    }
}

// The same with nothing parsed beforehand: the first visit of a level in a session.
void BM_LevelLoadCold(benchmark::State& state, const std::string& levelName) {
    game::GameCtrl& gc = *game();
    releaseLevel(gc);
    for (auto _ : state) {
        state.PauseTiming();
        eng::Loader::clearCache();
        state.ResumeTiming();
        if (!loadLevel(gc, levelName)) {
            state.SkipWithError("the level does not load");
            break;
        }
        releaseLevel(gc);
    }
}

void BM_Frame(benchmark::State& state, const std::string& levelName, bool held) {
    game::GameCtrl& gc = *game();
    auto start = [&] { return playLevel(gc, levelName) && (!held || holdLeftButton()); };
    if (!start()) {
        state.SkipWithError(held ? "the level or its left button is missing" : "the level does not load");
        return;
    }
    // What happens once a session (a sound's first load, a pool growing to its size) is not a
    // steady-state cost: the first time a level is measured, one whole visit runs beforehand.
    static std::set<std::string> visited;
    if (visited.insert(levelName + (held ? "/held" : "")).second) {
        for (int i = 0; i < kFramesPerVisit; ++i) frame();
        if (held) releaseFinger();
        start();
    }
    bench::Allocations::reset();
    int64_t measured = 0;
    uint64_t allocations = 0, bytes = 0;
    int framesThisVisit = 0;
    bool ended = false;
    for (auto _ : state) {
        if (framesThisVisit == kFramesPerVisit || ended) {
            state.PauseTiming();
            if (held) releaseFinger();
            start();
            framesThisVisit = 0;
            state.ResumeTiming();
        }
        const uint64_t count0 = bench::Allocations::count(), bytes0 = bench::Allocations::bytes();
        bench::Allocations::start();
        frame();
        bench::Allocations::stop();
        ++framesThisVisit;
        // A frame that ends the level (a held button walked into the door) is no steady frame of
        // play: its time counts, its allocations (the result panel, an advertisement) do not.
        ended = gc.GameState() != game::EGameState::Play;
        if (!ended) {
            allocations += bench::Allocations::count() - count0;
            bytes += bench::Allocations::bytes() - bytes0;
            ++measured;
        }
    }
    state.counters["allocs_per_frame"] = measured ? double(allocations) / double(measured) : 0.0;
    state.counters["bytes_per_frame"] = measured ? double(bytes) / double(measured) : 0.0;
    if (held) releaseFinger();
    releaseLevel(gc);
}

void BM_Render(benchmark::State& state, const std::string& levelName) {
    game::GameCtrl& gc = *game();
    auto target = eng::SdlRenderer::createOffscreen(kScreen.x, kScreen.y);
    if (!target) {
        state.SkipWithError("no off-screen software renderer");
        return;
    }
    eng::Renderer::install(std::move(target));
    eng::Platform::setScreenSize(kScreen);
    eng::Renderer& r = eng::Renderer::current();
    if (!playLevel(gc, levelName)) {
        state.SkipWithError("the level does not load");
    } else {
        auto draw = [&r] {
            r.beginFrame(eng::RenderSystem::clearColor());
            eng::RenderSystem::drawWorld(r);
            eng::UISystem::draw(r);
            r.endFrame();
        };
        draw();  // textures and text are made on the first draw
        bench::Allocations::reset();
        int64_t measured = 0;
        for (auto _ : state) {
            bench::Allocations::start();
            draw();
            bench::Allocations::stop();
            ++measured;
        }
        state.counters["allocs_per_frame"] = measured ? double(bench::Allocations::count()) / double(measured) : 0.0;
    }
    releaseLevel(gc);
    eng::Renderer::install(std::make_unique<eng::NullRenderer>(kScreen));
}

void BM_Startup(benchmark::State& state) {
    game();  // the host, preferences and the log set up once
    for (auto _ : state) {
        state.PauseTiming();
        clearEverything();
        state.ResumeTiming();
        startMainScene();
        frame();
        if (!keepLog()) eng::log::setEnabled(false);  // the main scene switches it on
    }
    if (!eng::world().findFirst<game::GameCtrl>()) state.SkipWithError("the main scene has no game controller");
}

std::vector<std::string> levelFiles() {
    std::vector<std::string> names;
    for (const char* ext : {".json", ".jsonc"})
        for (const std::string& path : eng::Resources::list("Level", ext))
            names.push_back(path.substr(path.find('/') + 1));
    std::sort(names.begin(), names.end());
    names.erase(std::unique(names.begin(), names.end()), names.end());
    return names;
}

}  // namespace

int main(int argc, char** argv) {
    // Headless whatever the machine has: no display, no sound card.
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    setenv("SDL_RENDER_DRIVER", "software", 0);
    setenv("ALSOFT_DRIVERS", "null", 0);
    setenv("TRICKDOOR_AUDIO", "null", 0);
    if (!game::registerAllTypes(eng::Registry::process())) return 1;
    eng::EngineContext engine;  // every benchmark runs in this one

    const std::vector<std::string> levels = levelFiles();
    for (const std::string& name : levels)
        benchmark::RegisterBenchmark(("BM_LevelLoad/" + name).c_str(), BM_LevelLoad, name)
            ->Unit(benchmark::kMillisecond);
    for (const std::string& name : levels)
        benchmark::RegisterBenchmark(("BM_LevelLoadCold/" + name).c_str(), BM_LevelLoadCold, name)
            ->Unit(benchmark::kMillisecond);
    for (const std::string& name : levels)
        benchmark::RegisterBenchmark(("BM_Frame/" + name).c_str(), BM_Frame, name, false)->Unit(benchmark::kMicrosecond);
    for (const std::string& name : levels)
        benchmark::RegisterBenchmark(("BM_Frame/" + name + "/held").c_str(), BM_Frame, name, true)
            ->Unit(benchmark::kMicrosecond);
    for (const std::string& name : levels)
        benchmark::RegisterBenchmark(("BM_Render/" + name).c_str(), BM_Render, name)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("BM_Startup", BM_Startup)->Unit(benchmark::kMillisecond);

    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    eng::world().clear(true);
    return 0;
}
