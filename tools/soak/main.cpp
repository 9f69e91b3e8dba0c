// Random play under the sanitizers: every run is a fresh copy of the game (its own process) that
// starts one level at one frame rate and gets random holds, presses, taps, drags and clicks for a
// few seconds of game time, then shuts down as the game does, so leaks are counted too.
//
//   soak [--runs N] [--seed S] [--seconds T] [--jobs J] [--level NAME]...
//
// Run i plays with seed S + i; a failing run prints its seed, and `soak --runs 1 --seed <it>`
// plays exactly that run again. Exit 1 when any run failed.
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "engine/host/CommandLine.h"
#include "engine/host/EngineContext.h"
#include "engine/host/HeadlessDriver.h"
#include "engine/host/SceneManager.h"
#include "engine/input/Input.h"
#include "engine/io/Log.h"
#include "engine/io/Resources.h"
#include "engine/reflect/Registry.h"
#include "engine/scene/World.h"
#include "engine/time/Clock.h"
#include "game/GameRunner.h"
#include "game/GameTypes.h"
#include "game/core/GameCtrl.h"
#include "game/replay/GameReplayInput.h"

namespace {

constexpr int kFrameRates[] = {20, 30, 60, 144};
constexpr eng::PointerId kClickPointer = 12;  // clicks anywhere on the screen
const char* const kButtons[] = {"left", "right", "jump", "down", "action", "gravity"};

struct Options {
    int runs = 200;
    uint64_t seed = 0;
    double seconds = 6;
    int jobs = 2;
    std::vector<std::string> levels;
};

// The levels a run may pick: the catalogue's, where a file exists.
std::vector<std::string> playableLevels(const eng::Resources& resources, const Options& options) {
    std::vector<std::string> out;
    for (const std::string& name : game::GameCtrl::LevelNames()) {
        if (!options.levels.empty() && std::find(options.levels.begin(), options.levels.end(), name) == options.levels.end())
            continue;
        if (resources.find("Level/" + name, {".json"})) out.push_back(name);
    }
    return out;
}

// One run, in its own process: 0 when it went through.
int playOne(const Options& options, uint64_t seed) {
    eng::EngineContext engine;
    engine.log.setEnabled(false);
    if (!game::registerAllTypes(eng::Registry::process())) return 3;
    std::mt19937_64 random(seed);
    auto pick = [&](int n) { return int(std::uniform_int_distribution<int>(0, n - 1)(random)); };
    auto chance = [&](double p) { return std::uniform_real_distribution<double>(0, 1)(random) < p; };
    const std::vector<std::string> levels = playableLevels(engine.resources, options);
    if (levels.empty()) return 3;
    const std::string level = levels[size_t(pick(int(levels.size())))];

    eng::CommandLine cl;
    cl.headless = true;
    const int fps = kFrameRates[pick(int(std::size(kFrameRates)))];
    cl.fps = fps;
    cl.size = glm::ivec2(1280, 720);
    eng::HeadlessDriver driver(engine, cl);
    game::setupRun(engine, cl);
    if (!engine.scenes.loadScene("Main")) return 3;
    engine.world.runStarts();
    driver.run(1);
    if (!game::startLevel(engine, level)) return 3;

    game::GameReplayInput input(engine);
    std::map<std::string, bool> held;
    const glm::vec2 screen(1280, 720);
    auto somewhere = [&] {  // a world point around the level's visible part
        return glm::vec2(std::uniform_real_distribution<float>(-12, 12)(random),
                         std::uniform_real_distribution<float>(-7, 7)(random));
    };
    bool dragging = false;
    glm::vec2 dragAt(0);
    int pressedFor = 0;
    std::string pressed;
    const int frames = int(options.seconds * fps);
    for (int frame = 0; frame < frames; ++frame) {
        // A few things a frame at most, more often nothing: fingers rest between moves.
        if (chance(0.08)) {
            const std::string button = kButtons[pick(int(std::size(kButtons)))];
            held[button] = !held[button];
            input.setButton(button, held[button]);
        }
        if (pressed.empty() && chance(0.05)) {
            pressed = kButtons[pick(int(std::size(kButtons)))];
            pressedFor = 1 + pick(4);
            input.setButton(pressed, true);
        } else if (!pressed.empty() && --pressedFor <= 0) {
            input.setButton(pressed, held[pressed]);
            pressed.clear();
        }
        if (!dragging && chance(0.03)) {
            const glm::vec2 at = somewhere();
            input.pointerDownAt(at);
            input.pointerUpAt(at);  // a tap
        } else if (!dragging && chance(0.02)) {
            dragging = true;
            dragAt = somewhere();
            input.pointerDownAt(dragAt);
        } else if (dragging) {
            dragAt += glm::vec2(std::uniform_real_distribution<float>(-0.6f, 0.6f)(random),
                                std::uniform_real_distribution<float>(-0.6f, 0.6f)(random));
            input.pointerMoveTo(dragAt);
            if (chance(0.1)) {
                input.pointerUpAt(dragAt);
                dragging = false;
            }
        }
        if (chance(0.02)) {  // a click anywhere: menus, panels, the result's buttons
            const glm::vec2 pixel(std::uniform_real_distribution<float>(0, screen.x)(random),
                                  std::uniform_real_distribution<float>(0, screen.y)(random));
            engine.input.injectPointerDown(kClickPointer, pixel);
            engine.input.injectPointerUp(kClickPointer, pixel);
        }
        driver.run(1);
    }
    input.releaseAll();
    if (dragging) input.pointerUpAt(dragAt);
    driver.run(1);
    game::finishRun(engine);
    return 0;
}

int usage() {
    std::fprintf(stderr, "usage: soak [--runs N] [--seed S] [--seconds T] [--jobs J] [--level NAME]...\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    options.seed = uint64_t(std::chrono::system_clock::now().time_since_epoch().count()) % 1000000000u;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (i + 1 >= argc) return usage();
        const char* value = argv[++i];
        if (arg == "--runs") options.runs = std::atoi(value);
        else if (arg == "--seed") options.seed = std::strtoull(value, nullptr, 10);
        else if (arg == "--seconds") options.seconds = std::atof(value);
        else if (arg == "--jobs") options.jobs = std::max(1, std::atoi(value));
        else if (arg == "--level") options.levels.push_back(value);
        else return usage();
    }
    ::setenv("TRICKDOOR_LOG", "off", 0);
    std::printf("soak: %d runs from seed %llu, %.1f s each, %d at a time\n", options.runs,
                (unsigned long long)options.seed, options.seconds, options.jobs);
    std::fflush(stdout);
    std::map<pid_t, uint64_t> running;
    std::vector<uint64_t> failed;
    int next = 0, done = 0;
    while (next < options.runs || !running.empty()) {
        while (next < options.runs && int(running.size()) < options.jobs) {
            const uint64_t seed = options.seed + uint64_t(next++);
            const pid_t pid = ::fork();
            if (pid == 0) std::exit(playOne(options, seed));  // a normal exit: leak checks run
            if (pid < 0) {
                failed.push_back(seed);
                continue;
            }
            running[pid] = seed;
        }
        int status = 0;
        const pid_t pid = ::waitpid(-1, &status, 0);
        const auto it = running.find(pid);
        if (it == running.end()) continue;
        ++done;
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            std::printf("soak: run with seed %llu FAILED (%s %d); again with: soak --runs 1 --seed %llu\n",
                        (unsigned long long)it->second, WIFSIGNALED(status) ? "signal" : "exit code",
                        WIFSIGNALED(status) ? WTERMSIG(status) : WEXITSTATUS(status), (unsigned long long)it->second);
            std::fflush(stdout);
            failed.push_back(it->second);
        }
        running.erase(it);
    }
    std::printf("soak: %d runs, %zu failed\n", done, failed.size());
    return failed.empty() ? 0 : 1;
}
