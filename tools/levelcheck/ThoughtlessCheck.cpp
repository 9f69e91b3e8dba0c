#include "tools/levelcheck/ThoughtlessCheck.h"

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cstdio>
#include <map>
#include <optional>
#include <thread>

#include "engine/host/EngineContext.h"
#include "engine/host/CommandLine.h"
#include "engine/host/HeadlessDriver.h"
#include "engine/host/SceneManager.h"
#include "engine/io/Log.h"
#include "engine/io/Resources.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Loader.h"
#include "engine/scene/World.h"
#include "engine/time/Clock.h"
#include "game/GameRunner.h"
#include "game/core/GameCtrl.h"
#include "game/core/Level.h"
#include "game/player/UnitCtrl.h"
#include "game/replay/GameReplayInput.h"
#include "game/replay/Thoughtless.h"

namespace levelcheck {

namespace {

using game::ReplayOutcome;
using game::ThoughtlessStrategy;

// A level picked for checking, filled in by readLevels; its position in the vector is the index
// that Play::level refers to.
struct LevelToCheck {
    std::string name;  // "Level_Easy"
    game::ThoughtlessWins declared;
    // Cleared when instantiating gave no root or no Level component; such a level gets no plays
    // and counts as a problem.
    bool loadable = true;
};

// One level and strategy pair. The two numbers index the vectors handed to playAll, so neither
// vector may be reordered or shrunk while plays are in use.
struct Play {
    size_t level = 0, strategy = 0;
    std::string outcome;  // "win", "lose", "none", or what went wrong
    double seconds = 0;
};

// "jump" presses the button that jumps in this level: the gravity button where it replaces the
// jump button. Everything else goes straight to the game's own replay input.
class ThoughtlessInput : public game::ReplayInput {
public:
    explicit ThoughtlessInput(eng::EngineContext& engine) : game_(engine), world_(engine.world) {}
    void setButton(const std::string& button, bool held) override {
        game_.setButton(button == "jump" && gravityInsteadOfJump() ? "gravity" : button, held);
    }
    void setKey(const std::string& key, bool held) override { game_.setKey(key, held); }
    void pointerDownAt(glm::vec2 world) override { game_.pointerDownAt(world); }
    void pointerMoveTo(glm::vec2 world) override { game_.pointerMoveTo(world); }
    void pointerUpAt(glm::vec2 world) override { game_.pointerUpAt(world); }
    bool click(const std::string& path) override { return game_.click(path); }

private:
    bool gravityInsteadOfJump() const {
        eng::GameObject* jump = game::GameReplayInput::buttonObject(world_, "jump");
        eng::GameObject* gravity = game::GameReplayInput::buttonObject(world_, "gravity");
        return gravity && gravity->activeInHierarchy() && !(jump && jump->activeInHierarchy());
    }
    game::GameReplayInput game_;
    const eng::World& world_;
};

// The level's place in the catalogue counted from 1, so the first name gives 1 and 0 is free to
// mean "not listed".
int catalogueId(const std::string& level) {
    const auto& names = game::GameCtrl::LevelNames();
    const auto at = std::find(names.begin(), names.end(), level);
    return at == names.end() ? 0 : int(at - names.begin()) + 1;
}

// The level files to check, in catalogue order, with what each declares.
std::vector<LevelToCheck> readLevels(eng::EngineContext& engine, const ThoughtlessOptions& options, int& problems) {
    std::vector<LevelToCheck> levels;
    for (const std::string& resource : engine.resources.list("Level", ".json")) {
        const std::string name = resource.substr(resource.find('/') + 1);
        if (!options.levels.empty() && std::find(options.levels.begin(), options.levels.end(), name) == options.levels.end())
            continue;
        LevelToCheck level{name, {}, true};
        if (catalogueId(name) == 0) {
            std::printf("%s: not in the catalogue, not played\n", name.c_str());
            ++problems;
            continue;
        }
        eng::LoadOptions load;
        load.activate = false;
        load.logProblems = false;
        eng::GameObject* root = engine.loader.instantiate(resource, nullptr, nullptr, load);
        if (const game::Level* l = root ? root->GetComponent<game::Level>() : nullptr) level.declared = l->thoughtlessWins;
        else level.loadable = false;
        if (root) eng::GameObject::Destroy(root);
        engine.world.flushDestroyed();
        for (const game::ThoughtlessWin& w : level.declared.list)
            if (!game::isThoughtlessName(w.strategy)) {
                std::printf("%s: thoughtlessWins: no strategy or family is called \"%s\"\n", name.c_str(), w.strategy.c_str());
                ++problems;
            }
        levels.push_back(std::move(level));
    }
    for (const std::string& wanted : options.levels)
        if (std::none_of(levels.begin(), levels.end(), [&](const LevelToCheck& l) { return l.name == wanted; })) {
            std::printf("%s: no such level file\n", wanted.c_str());
            ++problems;
        }
    return levels;
}

// In the forked copy of the game: the level in play, the strategy's input until a result or the
// end of its time.
Play playOne(eng::HeadlessDriver& driver, const std::string& level, const ThoughtlessStrategy& strategy) {
    Play play;
    eng::EngineContext& engine = driver.engine();
    game::GameCtrl* gc = game::GameCtrl::Instance(engine.world);
    if (!gc || !game::startLevel(engine, level)) {
        play.outcome = "did not load";
        return play;
    }
    ThoughtlessInput input(engine);
    game::ReplayPlayer player(strategy.script, input);
    const double start = engine.time.realtimeSinceStartup();
    for (;;) {
        const double t = engine.time.realtimeSinceStartup() - start;
        play.seconds = t;
        if (gc->GameState() == game::EGameState::GameResult) {
            play.outcome = gc->GameResult() ? "win" : "lose";
            return play;
        }
        if (t > strategy.script.within) break;
        player.advance(t);
        driver.run(1);
    }
    play.outcome = "none";
    return play;
}

struct Running {
    size_t job;
    int fd;
};

// Forks one copy of the started game per play, `jobs` at a time; each child writes
// "<outcome>\t<seconds>" to its pipe and leaves without tearing anything down.
void playAll(eng::HeadlessDriver& driver, const std::vector<LevelToCheck>& levels,
             const std::vector<const ThoughtlessStrategy*>& strategies, std::vector<Play>& plays, int jobs) {
    // A child inherits whatever stdio still holds; emptying it first keeps the parent's text from
    // being printed a second time by a child.
    std::fflush(stdout);
    std::map<pid_t, Running> running;
    size_t next = 0;
    // Goes on until no play is waiting and no child is left: fill the free places, then wait for
    // one child to end.
    while (next < plays.size() || !running.empty()) {
        // Needs jobs to be at least 1, or nothing would ever start; runThoughtless sees to that.
        while (next < plays.size() && int(running.size()) < jobs) {
            int fds[2];
            if (::pipe(fds) != 0) {
                // Moving next on records the failure for this play alone and lets the others
                // proceed.
                plays[next++].outcome = "no pipe";
                continue;
            }
            const pid_t pid = ::fork();
            if (pid == 0) {
                ::close(fds[0]);
                // The child has its own copy of next, still pointing at the play it was forked
                // for; the parent advances its copy afterwards.
                const Play p = playOne(driver, levels[plays[next].level].name, *strategies[plays[next].strategy]);
                const std::string line = p.outcome + "\t" + std::to_string(p.seconds) + "\n";
                // The parent reads only after the child has ended, so the line must fit in the
                // pipe's buffer and in the 127 characters read below. A few words and a number do.
                [[maybe_unused]] const ssize_t written = ::write(fds[1], line.data(), line.size());
                ::_exit(0);
            }
            ::close(fds[1]);
            if (pid < 0) {
                ::close(fds[0]);
                plays[next++].outcome = "could not start";
                continue;
            }
            running[pid] = {next++, fds[0]};
        }
        int status = 0;
        // Takes whichever child ends first, so results arrive in any order; the pid leads back to
        // the right play.
        const pid_t done = ::waitpid(-1, &status, 0);
        const auto it = running.find(done);
        if (it == running.end()) continue;
        Play& play = plays[it->second.job];
        char buffer[128] = {};
        const ssize_t n = ::read(it->second.fd, buffer, sizeof buffer - 1);
        ::close(it->second.fd);
        running.erase(it);
        const std::string text = n > 0 ? std::string(buffer, size_t(n)) : std::string();
        const size_t tab = text.find('\t');
        // A result counts only if the child exited normally and wrote a complete outcome field.
        // Death by signal 11 gives "crashed (signal 11)", while an exit with nothing written gives
        // plain "crashed".
        if (!WIFEXITED(status) || tab == std::string::npos) {
            play.outcome = WIFSIGNALED(status) ? "crashed (signal " + std::to_string(WTERMSIG(status)) + ")" : "crashed";
            continue;
        }
        // "win\t3.250000\n" splits into the outcome "win" and 3.25 seconds; atof stops at the
        // newline.
        play.outcome = text.substr(0, tab);
        play.seconds = std::atof(text.c_str() + tab + 1);
    }
}

int defaultJobs() {
    const unsigned cores = std::thread::hardware_concurrency();
    // hardware_concurrency may return 0 when the count is unknown, which becomes 1 job; 16 cores
    // are held to 4.
    return int(std::clamp(cores, 1u, 4u));
}

}  // namespace

int runThoughtless(eng::EngineContext& engine, const ThoughtlessOptions& options) {
    ::setenv("TRICKDOOR_LOG", "off", 0);  // the main scene asks for the log; only TRICKDOOR_LOG=on keeps it
    engine.log.setEnabled(false);
    engine.log.setLevelFromEnv();
    int problems = 0;
    std::vector<const ThoughtlessStrategy*> strategies;
    for (const ThoughtlessStrategy& s : game::thoughtlessStrategies())
        if (options.strategies.empty() || std::find_if(options.strategies.begin(), options.strategies.end(), [&](const std::string& n) {
                                              return n == s.name || n == s.family;
                                          }) != options.strategies.end())
            strategies.push_back(&s);
    for (const std::string& wanted : options.strategies)
        if (!game::isThoughtlessName(wanted)) {
            std::printf("--strategy: no strategy or family is called \"%s\"\n", wanted.c_str());
            ++problems;
        }
    std::vector<LevelToCheck> levels = readLevels(engine, options, problems);

    // One started game, as a headless run has it before its first frame; every play is a copy.
    eng::CommandLine cl;
    cl.headless = true;
    cl.fps = game::kThoughtlessFps;
    cl.size = glm::ivec2(1280, 720);
    eng::HeadlessDriver driver(engine, cl);
    game::setupRun(engine, cl);
    if (!engine.scenes.loadScene("Main")) {
        std::printf("the main scene does not load\n");
        game::finishRun(engine);
        return 1;
    }
    engine.world.runStarts();
    driver.run(1);

    std::vector<Play> plays;
    for (size_t l = 0; l < levels.size(); ++l) {
        if (!levels[l].loadable) {
            std::printf("%s: the level does not load\n", levels[l].name.c_str());
            ++problems;
            continue;
        }
        for (size_t s = 0; s < strategies.size(); ++s) plays.push_back({l, s, {}, 0});
    }
    playAll(driver, levels, strategies, plays, options.jobs > 0 ? options.jobs : defaultJobs());

    int wins = 0, undeclared = 0, temporary = 0;
    std::map<std::pair<size_t, std::string>, bool> declarationUsed;  // (level, declared name) → won something
    for (size_t l = 0; l < levels.size(); ++l)
        for (const game::ThoughtlessWin& w : levels[l].declared.list) declarationUsed[{l, w.strategy}] = false;
    for (const Play& play : plays) {
        const LevelToCheck& level = levels[play.level];
        const ThoughtlessStrategy& strategy = *strategies[play.strategy];
        const char* name = level.name.c_str();
        if (play.outcome != "win" && play.outcome != "lose" && play.outcome != "none") {
            std::printf("%s: %s: %s\n", name, strategy.name.c_str(), play.outcome.c_str());
            ++problems;
            continue;
        }
        if (play.outcome != "win") {
            if (options.verbose) std::printf("%s: %s: %s after %.2f s\n", name, strategy.name.c_str(), play.outcome.c_str(), play.seconds);
            continue;
        }
        ++wins;
        if (const game::ThoughtlessWin* w = game::findThoughtlessDeclaration(level.declared, strategy)) {
            declarationUsed[{play.level, w->strategy}] = true;
            if (w->temporary()) ++temporary;
            std::printf("%s: %s: win in %.2f s, declared: %s\n", name, strategy.name.c_str(), play.seconds, w->reason.c_str());
        } else {
            ++undeclared;
            std::printf("%s: %s: win in %.2f s, not declared\n", name, strategy.name.c_str(), play.seconds);
        }
    }
    // A declaration nothing needs any more is worth knowing about, but is no failure.
    if (options.strategies.empty())
        for (const auto& [key, used] : declarationUsed)
            if (!used && game::isThoughtlessName(key.second))
                std::printf("%s: declares \"%s\", which wins nothing now\n", levels[key.first].name.c_str(), key.second.c_str());
    std::printf("%zu levels x %zu strategies: %d wins, %d not declared", levels.size(), strategies.size(), wins, undeclared);
    if (temporary > 0) std::printf(", %d under temporary exceptions", temporary);
    if (problems > 0) std::printf(", %d problems", problems);
    std::printf("\n");
    game::finishRun(engine);
    return undeclared > 0 || problems > 0 ? 1 : 0;
}

}  // namespace levelcheck
