#include "game/replay/ReplayRunner.h"

#include <algorithm>
#include <condition_variable>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <optional>
#include <span>
#include <thread>
#include <vector>

#include "engine/host/EngineContext.h"
#include "engine/host/Platform.h"
#include "engine/io/Log.h"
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

// Where a run's result lines go: straight to stdout, or kept until the run's turn to print comes.
class ResultLines {
public:
    explicit ResultLines(std::string* kept = nullptr) : kept_(kept) {}
    [[gnu::format(printf, 2, 3)]] void say(const char* format, ...) {
        char line[512];
        va_list args;
        va_start(args, format);
        std::vsnprintf(line, sizeof line, format, args);
        va_end(args);
        if (kept_) {
            kept_->append(line);
            return;
        }
        std::fputs(line, stdout);
        std::fflush(stdout);
    }

private:
    std::string* kept_;
};

// Every file read and checked before anything plays; nullopt after the line that says what is wrong.
// Without a context (replays on several threads, read before any is made) a file that cannot be
// read is said on stderr.
std::optional<std::vector<ReplayScript>> readScripts(const std::vector<std::string>& files, eng::Log* log) {
    std::vector<ReplayScript> scripts;
    ResultLines out;
    for (const std::string& file : files) {
        std::string why;
        const auto text = eng::Resources::readFile(file, why);
        if (!text) {
            if (log) log->problem(why);
            else eng::logToStderr(eng::LogLevel::Error, why);
            out.say("replay: cannot read %s\nresult: none (0.00 s)\n", file.c_str());
            return std::nullopt;
        }
        std::string error;
        auto script = ReplayScript::parse(*text, file, error);
        if (!script) {
            out.say("replay: %s\nresult: none (0.00 s)\n", error.c_str());
            return std::nullopt;
        }
        const auto& names = GameCtrl::LevelNames();
        if (std::find(names.begin(), names.end(), script->level) == names.end()) {
            out.say("replay: %s: no level named \"%s\" in the catalogue\nresult: none (0.00 s)\n", file.c_str(),
                    script->level.c_str());
            return std::nullopt;
        }
        scripts.push_back(std::move(*script));
    }
    if (scripts.empty()) return std::nullopt;
    return scripts;
}

// Plays the scripts one after another in one session of that context. `nameEach` puts a
// "replay: LEVEL" line before each result.
int playScripts(eng::EngineContext& engine, const eng::CommandLine& commandLine, std::span<const ReplayScript> scripts,
                bool nameEach, ResultLines& out) {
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
        if (nameEach) out.say("replay: %s\n", script.level.c_str());
        out.say("result: %s (%.2f s)\n", outcomeName(outcome), gameTaken);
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
        out.say("result: none (%.2f s)\n", gameTaken);
        return 1;
    }
    return allExpected ? 0 : 1;
}

}  // namespace

int runReplay(eng::EngineContext& engine, const eng::CommandLine& commandLine) {
    const auto scripts = readScripts(commandLine.replays, &engine.log);
    if (!scripts) return 2;
    ResultLines out;
    return playScripts(engine, commandLine, *scripts, scripts->size() > 1, out);
}

int runReplayJobs(const eng::CommandLine& commandLine) {
    const auto scripts = readScripts(commandLine.replays, nullptr);
    if (!scripts) return 2;
    // What the process shares is set before any thread starts: the main scene's root reads the
    // log setting from the environment, so the threads only read it.
    if (commandLine.log) ::setenv("TRICKDOOR_LOG", "on", 1);

    struct Job {
        std::string lines;
        int code = 0;
        bool done = false;
    };
    std::vector<Job> jobs(scripts->size());
    std::mutex mutex;  // guards `jobs` and `next`
    std::condition_variable finished;
    size_t next = 0;
    auto work = [&] {
        for (;;) {
            size_t i = 0;
            {
                std::lock_guard lock(mutex);
                if (next >= scripts->size()) return;
                i = next++;
            }
            std::string lines;
            ResultLines out(&lines);
            int code = 0;
            {
                eng::EngineContext engine;  // this replay's whole engine, gone before the next
                code = playScripts(engine, commandLine, std::span(&(*scripts)[i], 1), true, out);
            }
            {
                std::lock_guard lock(mutex);
                jobs[i] = {std::move(lines), code, true};
            }
            finished.notify_all();
        }
    };
    const size_t threads = std::min(size_t(std::max(commandLine.jobs, 1)), scripts->size());
    std::vector<std::thread> workers;
    for (size_t t = 0; t < threads; ++t) workers.emplace_back(work);

    // Each replay's lines as soon as it and every one before it are done.
    bool allExpected = true;
    for (Job& job : jobs) {
        std::unique_lock lock(mutex);
        finished.wait(lock, [&job] { return job.done; });
        std::fputs(job.lines.c_str(), stdout);
        std::fflush(stdout);
        allExpected &= job.code == 0;
    }
    for (std::thread& w : workers) w.join();
    return allExpected ? 0 : 1;
}

}  // namespace game
