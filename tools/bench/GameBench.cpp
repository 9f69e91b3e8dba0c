// The game's benchmarks: level load, headless frame, software-rendered frame and start-up, one
// of each per level file found in resources/Level/ when the program starts.
//
//   build/bin/bench                                  every benchmark
//   build/bin/bench --benchmark_filter='BM_Frame/'   one family
//   build/bin/bench --benchmark_format=json          figures for scripts
//
// The log is as the build has it: off in a release build, on with TRICKDOOR_LOG=on (the
// allocation check runs both ways).
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <functional>
#include <fstream>
#include <map>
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

#include <nlohmann/json.hpp>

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

// What every benchmark shares: the one context they all run in, the headless host made on first
// use, and what is measured or written once per run.
struct Session {
    explicit Session(eng::EngineContext& e) : engine(e) {}
    eng::EngineContext& engine;
    std::unique_ptr<eng::HeadlessDriver> driver;
    std::set<std::string> visited;                      // levels that had their first, unmeasured visit
    std::map<int, nlohmann::json> syntheticLevels;      // by object count
    std::map<int, double> box2dSecondsPerStep;          // by object count
};

// One frame as the headless driver runs it.
void frame(Session& s) {
    s.engine.scenes.setFrameRunning(true);
    s.engine.frame.run(kFrameTime);
    s.engine.scenes.setFrameRunning(false);
    s.engine.scenes.runPending();
}

// Nothing left of an earlier session: no objects, no pending work, clocks at zero, files unread.
void clearEverything(Session& s) {
    s.engine.world.clear(true);
    s.engine.world.flushDestroyed();
    s.engine.scheduler.clear();
    s.engine.scenes.reset();
    s.engine.time.reset();
    s.engine.frame.reset();
    s.engine.loader.clearCache();
}

// The main scene built and started, as a headless run has it before its first frame.
void startMainScene(Session& s) {
    s.engine.scenes.loadScene("Main");
    s.engine.world.runStarts();
}

// The headless host and a started game, made once and reused by every benchmark.
game::GameCtrl* game(Session& s) {
    if (!s.driver) {
        const eng::CommandLine cl = benchCommandLine();
        s.driver = std::make_unique<eng::HeadlessDriver>(s.engine, cl);
        game::setupRun(s.engine, cl);
    }
    if (!s.engine.world.findFirst<game::GameCtrl>()) {
        clearEverything(s);
        startMainScene(s);
        frame(s);
    }
    return game::GameCtrl::Instance(s.engine.world);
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
    eng::GameObject* root = gc.engine().loader.instantiate("Level/" + levelName);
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
bool playLevel(Session& s, game::GameCtrl& gc, const std::string& levelName) {
    while (game::SimulatedAdScreen* ad = s.engine.world.findFirst<game::SimulatedAdScreen>()) {
        eng::GameObject::Destroy(&ad->gameObject());
        s.engine.world.flushDestroyed();
    }
    const bool fromResult = gc.GameState() == game::EGameState::GameResult;
    if (!loadLevel(gc, levelName)) return false;
    gc.ShowPlayPanel(fromResult ? game::EPanelType::Result : game::EPanelType::Start);
    if (game::StartPanel* start = gc.startPanel.get()) start->Hide();
    for (int i = 0; i < kSettleFrames; ++i) frame(s);
    return true;
}

// A finger down on the play panel's left button and kept there (most levels start by a wall on
// the left): the button, the event system and the character under a held control, as in play.
constexpr eng::PointerId kHeldFinger = 1;

bool holdLeftButton(Session& s) {
    game::UnitCtrl* ctrl = s.engine.world.findFirst<game::UnitCtrl>();
    game::ButtonPress* left = ctrl ? ctrl->leftButton.get() : nullptr;
    auto* rt = left ? left->gameObject().GetComponent<eng::RectTransform>() : nullptr;
    if (!rt || !rt->canvas()) return false;
    const eng::UIRect r = rt->worldRect();
    s.engine.input.injectPointerDown(kHeldFinger, rt->canvas()->canvasToScreen((r.min + r.max) * 0.5f));
    for (int i = 0; i < kSettleFrames; ++i) frame(s);
    return true;
}

// A jump asked of the character as its controls ask for one (outside the measured frames): the
// landing after it makes a dust cloud, which comes from the effect pool. A touch of the button
// would measure the pointer's own bookkeeping instead.
void hop(game::GameCtrl& gc) {
    if (game::Character* c = gc.curCharacter.get()) c->Perform(game::Action::Jump);
}

void releaseFinger(Session& s) {
    if (const auto at = s.engine.input.pointerPosition(kHeldFinger)) s.engine.input.injectPointerUp(kHeldFinger, *at);
    frame(s);
}

void releaseLevel(Session& s, game::GameCtrl& gc) {
    gc.ReleaseCurLevel();
    s.engine.world.flushDestroyed();
}

void BM_LevelLoad(benchmark::State& state, Session& s, const std::string& levelName) {
    game::GameCtrl& gc = *game(s);
    releaseLevel(s, gc);
    for (auto _ : state) {
        if (!loadLevel(gc, levelName)) {
            state.SkipWithError("the level does not load");
            break;
        }
        releaseLevel(s, gc);
    }
}

// The same with nothing parsed beforehand: the first visit of a level in a session.
void BM_LevelLoadCold(benchmark::State& state, Session& s, const std::string& levelName) {
    game::GameCtrl& gc = *game(s);
    releaseLevel(s, gc);
    for (auto _ : state) {
        state.PauseTiming();
        gc.engine().loader.clearCache();
        state.ResumeTiming();
        if (!loadLevel(gc, levelName)) {
            state.SkipWithError("the level does not load");
            break;
        }
        releaseLevel(s, gc);
    }
}

// Every this many frames of the hopping variant the character jumps (and lands again before the next).
constexpr int kHopFrames = 60;

void BM_Frame(benchmark::State& state, Session& s, const std::string& levelName, bool held, bool hopping) {
    game::GameCtrl& gc = *game(s);
    auto start = [&] { return playLevel(s, gc, levelName) && (!held || holdLeftButton(s)); };
    if (!start()) {
        state.SkipWithError(held ? "the level or its left button is missing" : "the level does not load");
        return;
    }
    // What happens once a session (a sound's first load, a pool growing to its size) is not a
    // steady-state cost: the first time a level is measured, one whole visit runs beforehand.
    if (s.visited.insert(levelName + (held ? "/held" : "")).second) {
        for (int i = 0; i < kFramesPerVisit; ++i) frame(s);
        if (held) releaseFinger(s);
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
            if (held) releaseFinger(s);
            start();
            framesThisVisit = 0;
            state.ResumeTiming();
        }
        if (hopping && framesThisVisit % kHopFrames == 0) hop(gc);
        const uint64_t count0 = bench::Allocations::count(), bytes0 = bench::Allocations::bytes();
        bench::Allocations::start();
        frame(s);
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
    if (held) releaseFinger(s);
    releaseLevel(s, gc);
}

void BM_Render(benchmark::State& state, Session& s, const std::string& levelName) {
    game::GameCtrl& gc = *game(s);
    auto target = eng::SdlRenderer::createOffscreen(kScreen.x, kScreen.y);
    if (!target) {
        state.SkipWithError("no off-screen software renderer");
        return;
    }
    eng::EngineContext& ctx = s.engine;
    ctx.installRenderer(std::move(target));
    ctx.platform.setScreenSize(kScreen);
    eng::Renderer& r = ctx.renderer();
    if (!playLevel(s, gc, levelName)) {
        state.SkipWithError("the level does not load");
    } else {
        auto draw = [&r, &ctx] {
            r.beginFrame(ctx.renderSystem.clearColor());
            ctx.renderSystem.drawWorld(r);
            ctx.ui.draw(r);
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
    releaseLevel(s, gc);
    ctx.installRenderer(std::make_unique<eng::NullRenderer>(kScreen));
}

void BM_Startup(benchmark::State& state, Session& s) {
    game(s);  // the host, preferences and the log set up once
    for (auto _ : state) {
        state.PauseTiming();
        clearEverything(s);
        state.ResumeTiming();
        startMainScene(s);
        frame(s);
    }
    if (!s.engine.world.findFirst<game::GameCtrl>()) state.SkipWithError("the main scene has no game controller");
}

// --- the synthetic level: N objects, a third walls, a third keys with triggers, a third moving
// platforms, written by tools/bench/make-synthetic-level.py (not kept in the repository) ---

constexpr int kSyntheticSizes[] = {100, 1000, 5000};

// The parsed synthetic level of n objects, written on first use into the temporary folder.
const nlohmann::json* syntheticLevel(Session& s, int n) {
    std::map<int, nlohmann::json>& levels = s.syntheticLevels;
    if (auto at = levels.find(n); at != levels.end()) return &at->second;
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / "trickdoor-bench";
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    const std::filesystem::path file = dir / ("Level_Synthetic" + std::to_string(n) + ".json");
    const std::string command = std::string("python3 '") + TRICKDOOR_SOURCE_DIR "/tools/bench/make-synthetic-level.py' " +
                                std::to_string(n) + " '" + file.string() + "'";
    if (std::system(command.c_str()) != 0) return nullptr;
    std::ifstream in(file);
    nlohmann::json data = nlohmann::json::parse(in, nullptr, false);
    if (data.is_discarded()) return nullptr;
    return &(levels[n] = std::move(data));
}

bool loadSynthetic(Session& s, game::GameCtrl& gc, int n) {
    const nlohmann::json* data = syntheticLevel(s, n);
    if (!data) return false;
    gc.ReleaseCurLevel();
    eng::GameObject* root = gc.engine().loader.instantiateJson(*data, "Level/Level_Synthetic" + std::to_string(n));
    game::Level* level = root ? root->GetComponent<game::Level>() : nullptr;
    if (!level) {
        if (root) eng::GameObject::Destroy(root);
        return false;
    }
    gc.curLevel.reset(level);
    game::LevelData ld;
    ld.prefabName = "Level_Synthetic" + std::to_string(n);
    gc.curLevelData = ld;
    level->Init(ld);
    root->transform().setPosition(glm::vec3(0.0f));
    root->SetActive(true);
    if (game::Character* c = gc.curCharacter.get()) {
        c->transform().setPosition(level->GetStartPos());
        c->transform().setLocalScale(glm::vec3(level->defaultUnitSize));
        c->gameObject().SetActive(true);
    }
    return true;
}

// Box2D alone stepping what the synthetic level of n objects puts in it: static walls, static
// sensors for the keys, kinematic platforms shuttling, the floor and one dynamic body (the
// character) resting on it. Seconds per step, measured over `steps` steps.
struct Box2DAlone {
    std::unique_ptr<b2World> world;
    std::vector<b2Body*> platforms;
    int stepCount = 0;

    explicit Box2DAlone(int n) {
        world = std::make_unique<b2World>(b2Vec2(0.0f, -9.81f));
        world->SetAllowSleeping(false);
        const int perRow = std::max(1, int(std::lround(std::sqrt(double(n)))));
        auto box = [&](b2BodyType type, b2Vec2 at, float w, float h, bool sensor) {
            b2BodyDef d;
            d.type = type;
            d.position = at;
            b2Body* b = world->CreateBody(&d);
            b2PolygonShape shape;
            shape.SetAsBox(w * 0.5f, h * 0.5f);
            b2FixtureDef f;
            f.shape = &shape;
            f.isSensor = sensor;
            f.density = 1.0f;
            b->CreateFixture(&f);
            return b;
        };
        box(b2_staticBody, b2Vec2(0.0f, -3.75f), 18.0f, 2.5f, false);
        box(b2_dynamicBody, b2Vec2(-7.5f, -2.0f), 0.5f, 0.9f, false);
        for (int i = 0; i < n; ++i) {
            const b2Vec2 at(-9.0f + float(i % perRow) * 3.0f, 8.0f + float(i / perRow) * 3.0f);
            switch (i % 3) {
                case 0: box(b2_staticBody, at, 1.0f, 1.0f, false); break;
                case 1: box(b2_staticBody, at, 0.9f, 0.45f, true); break;
                default: platforms.push_back(box(b2_kinematicBody, at, 2.0f, 0.375f, false)); break;
            }
        }
    }

    void step() {
        // The platforms go back and forth, one unit in two seconds.
        const float v = (stepCount / 100) % 2 == 0 ? 0.5f : -0.5f;
        for (b2Body* p : platforms) p->SetLinearVelocity(b2Vec2(v, 0.0f));
        world->Step(eng::Time::kFixedDeltaTime, 8, 3);
        ++stepCount;
    }

    static double secondsPerStep(std::map<int, double>& measured, int n) {
        if (auto at = measured.find(n); at != measured.end()) return at->second;
        Box2DAlone b(n);
        for (int i = 0; i < 60; ++i) b.step();
        const int steps = 300;
        const auto t0 = std::chrono::steady_clock::now();
        for (int i = 0; i < steps; ++i) b.step();
        const double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count() / steps;
        return measured[n] = s;
    }
};

// Microseconds of one iteration per object of the level (CPU time, as benchmark reports rates).
benchmark::Counter perObjectMicroseconds(int n) {
    return benchmark::Counter(double(std::max(1, n)) * 1e-6,
                              benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_Box2DAlone(benchmark::State& state) {
    const int n = int(state.range(0));
    Box2DAlone b(n);
    for (int i = 0; i < 60; ++i) b.step();
    for (auto _ : state) b.step();
    state.counters["us_per_object"] =
        perObjectMicroseconds(n);
}

void BM_LevelLoadSynthetic(benchmark::State& state, Session& s, int n) {
    game::GameCtrl& gc = *game(s);
    releaseLevel(s, gc);
    if (!syntheticLevel(s, n)) {
        state.SkipWithError("tools/bench/make-synthetic-level.py did not write the level (python3?)");
        return;
    }
    for (auto _ : state) {
        if (!loadSynthetic(s, gc, n)) {
            state.SkipWithError("the synthetic level does not load");
            break;
        }
        releaseLevel(s, gc);
    }
    state.counters["us_per_object"] =
        perObjectMicroseconds(n);
}

// One headless frame of the synthetic level in play; x_box2d is the frame's time over one step of
// Box2D alone with the same bodies (a frame at 60 Hz is one fixed step).
void BM_FrameSynthetic(benchmark::State& state, Session& s, int n) {
    game::GameCtrl& gc = *game(s);
    auto start = [&] {
        if (!loadSynthetic(s, gc, n)) return false;
        gc.ShowPlayPanel(game::EPanelType::Start);
        if (game::StartPanel* sp = gc.startPanel.get()) sp->Hide();
        for (int i = 0; i < kSettleFrames; ++i) frame(s);
        return true;
    };
    if (!start()) {
        state.SkipWithError("the synthetic level does not load");
        return;
    }
    int framesThisVisit = 0;
    for (auto _ : state) {
        if (framesThisVisit == kFramesPerVisit) {
            state.PauseTiming();
            start();
            framesThisVisit = 0;
            state.ResumeTiming();
        }
        frame(s);
        ++framesThisVisit;
    }
    state.counters["us_per_object"] =
        perObjectMicroseconds(n);
    releaseLevel(s, gc);
    const double box2d = Box2DAlone::secondsPerStep(s.box2dSecondsPerStep, n);
    state.counters["box2d_us"] = box2d * 1e6;
    state.counters["x_box2d"] =
        benchmark::Counter(box2d, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

std::vector<std::string> levelFiles(const eng::Resources& resources) {
    std::vector<std::string> names;
    for (const char* ext : {".json", ".jsonc"})
        for (const std::string& path : resources.list("Level", ext))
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
    setenv("TRICKDOOR_AUDIO", "null", 0);
    if (!game::registerAllTypes(eng::Registry::process())) return 1;
    eng::EngineContext engine;  // every benchmark runs in this one
    Session session(engine);
    auto s = std::ref(session);

    const std::vector<std::string> levels = levelFiles(engine.resources);
    for (const std::string& name : levels)
        benchmark::RegisterBenchmark(("BM_LevelLoad/" + name).c_str(), BM_LevelLoad, s, name)
            ->Unit(benchmark::kMillisecond);
    for (const std::string& name : levels)
        benchmark::RegisterBenchmark(("BM_LevelLoadCold/" + name).c_str(), BM_LevelLoadCold, s, name)
            ->Unit(benchmark::kMillisecond);
    for (const std::string& name : levels)
        benchmark::RegisterBenchmark(("BM_Frame/" + name).c_str(), BM_Frame, s, name, false, false)->Unit(benchmark::kMicrosecond);
    for (const std::string& name : levels)
        benchmark::RegisterBenchmark(("BM_Frame/" + name + "/held").c_str(), BM_Frame, s, name, true, false)
            ->Unit(benchmark::kMicrosecond);
    // Hops on the first level: landings, their dust clouds and the pool those come from.
    if (!levels.empty())
        benchmark::RegisterBenchmark(("BM_Frame/" + levels.front() + "/hopping").c_str(), BM_Frame, s, levels.front(), false, true)
            ->Unit(benchmark::kMicrosecond);
    for (const std::string& name : levels)
        benchmark::RegisterBenchmark(("BM_Render/" + name).c_str(), BM_Render, s, name)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("BM_Startup", BM_Startup, s)->Unit(benchmark::kMillisecond);
    for (const int n : kSyntheticSizes)
        benchmark::RegisterBenchmark(("BM_LevelLoad/synthetic/" + std::to_string(n)).c_str(), BM_LevelLoadSynthetic, s, n)
            ->Unit(benchmark::kMillisecond);
    for (const int n : kSyntheticSizes)
        benchmark::RegisterBenchmark(("BM_Frame/synthetic/" + std::to_string(n)).c_str(), BM_FrameSynthetic, s, n)
            ->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("BM_Box2DAlone", BM_Box2DAlone)
        ->Unit(benchmark::kMicrosecond)
        ->Arg(100)->Arg(1000)->Arg(5000);

    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    engine.world.clear(true);
    return 0;
}
