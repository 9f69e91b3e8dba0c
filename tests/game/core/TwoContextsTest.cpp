// Two engine contexts in one process play two levels side by side: frames interleaved on one
// thread, and on two threads at once. Neither sees the other: each plays exactly as it does alone.
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/host/EngineContext.h"
#include "engine/host/HeadlessDriver.h"
#include "engine/host/SceneManager.h"
#include "engine/io/Preferences.h"
#include "engine/io/Resources.h"
#include "engine/time/Clock.h"
#include "game/GameRunner.h"
#include "game/core/GameCtrl.h"
#include "game/player/Character.h"
#include "game/replay/GameReplayInput.h"
#include "game/replay/ReplayScript.h"
#include "tests/engine/io/TempFolder.h"

namespace game::test {
namespace {

// One level played from its replay in a context of its own, one frame at a time. The trace holds
// what the player would see change: the character's position bit for bit, the game's state, the
// clock and the number of objects.
class LevelSession {
public:
    explicit LevelSession(const std::string& replayFile) {
        const auto text = engine_->resources.readFile(replayFile);
        std::string error;
        if (text) script_ = ReplayScript::parse(*text, replayFile, error);
        if (!script_) {
            failure_ = "cannot read " + replayFile + " " + error;
            return;
        }
        engine_->prefs.open(prefsFolder_ / "prefs.json");
        eng::CommandLine cl;
        cl.headless = true;
        driver_.emplace(*engine_, cl);
        if (!engine_->scenes.loadScene("Main")) {
            failure_ = "no main scene";
            return;
        }
        engine_->world.runStarts();
        if (!startLevel(*engine_, script_->level)) failure_ = "no level " + script_->level;
        input_.emplace(*engine_);
        player_.emplace(*script_, *input_);
    }
    ~LevelSession() {
        player_.reset();
        input_.reset();
        driver_.reset();
        engine_.reset();
    }

    const std::string& failure() const { return failure_; }
    bool done() const { return done_ || !failure_.empty(); }
    const std::vector<std::string>& trace() const { return trace_; }
    const std::string& result() const { return result_; }

    // One frame: the replay's input for it, the frame, and a line of trace.
    void step() {
        if (done()) return;
        GameCtrl* gc = GameCtrl::Instance(engine_->world);
        if (!started_) {
            started_ = true;
            start_ = engine_->time.realtimeSinceStartup();
            gameStart_ = engine_->time.time();
        }
        const double t = engine_->time.realtimeSinceStartup() - start_;
        if (gc->GameState() == EGameState::GameResult || t > script_->within) {
            const ReplayOutcome outcome = gc->GameState() != EGameState::GameResult ? ReplayOutcome::None
                                          : gc->GameResult()                       ? ReplayOutcome::Win
                                                                                   : ReplayOutcome::Lose;
            char line[64];
            std::snprintf(line, sizeof line, "%s (%.2f s)", outcomeName(outcome), engine_->time.time() - gameStart_);
            result_ = line;
            done_ = true;
            return;
        }
        player_->advance(t);
        driver_->run(1);
        char line[160];
        const Character* c = gc->curCharacter.get();
        const glm::vec3 p = c ? c->transform().position() : glm::vec3(0);
        std::snprintf(line, sizeof line, "%llu %a %a state %d time %a objects %zu",
                      static_cast<unsigned long long>(engine_->time.frameCount()), p.x, p.y, int(gc->GameState()),
                      engine_->time.time(), engine_->world.objectCount());
        trace_.push_back(line);
    }

private:
    eng::test::TempFolder prefsFolder_;
    std::unique_ptr<eng::EngineContext> engine_ = std::make_unique<eng::EngineContext>();
    std::optional<ReplayScript> script_;
    std::optional<eng::HeadlessDriver> driver_;
    std::optional<GameReplayInput> input_;
    std::optional<ReplayPlayer> player_;
    std::vector<std::string> trace_;
    std::string result_, failure_;
    bool started_ = false, done_ = false;
    double start_ = 0, gameStart_ = 0;
};

struct Played {
    std::vector<std::string> trace;
    std::string result;
};

Played playAlone(const std::string& replay) {
    LevelSession s(replay);
    // EXPECT and not ASSERT, since a gtest ASSERT cannot be used in a function that returns a
    // value. A failed session is already done, so the loop ends at once and the trace comes back
    // empty.
    EXPECT_EQ(s.failure(), "");
    while (!s.done()) s.step();
    return {s.trace(), s.result()};
}

const char* const kReplayA = "resources/Replay/Level_5Keys.win.json";
const char* const kReplayB = "resources/Replay/Level_BigCamera.lose.json";

class TwoContextsTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        aloneA_ = new Played(playAlone(kReplayA));
        aloneB_ = new Played(playAlone(kReplayB));
    }
    static void TearDownTestSuite() {
        delete aloneA_;
        delete aloneB_;
    }
    static void expectSameAsAlone(const Played& a, const Played& b) {
        EXPECT_EQ(a.result, aloneA_->result);
        EXPECT_EQ(b.result, aloneB_->result);
        EXPECT_EQ(a.trace, aloneA_->trace);
        EXPECT_EQ(b.trace, aloneB_->trace);
    }
    static Played* aloneA_;
    static Played* aloneB_;
};
Played* TwoContextsTest::aloneA_ = nullptr;
Played* TwoContextsTest::aloneB_ = nullptr;

// Guards the baselines: the other tests only compare with them, so empty or identical traces would
// let a broken session pass unseen.
TEST_F(TwoContextsTest, EachLevelReachesItsRecordedResultAlone) {
    EXPECT_EQ(aloneA_->result.rfind("win", 0), 0u) << aloneA_->result;
    EXPECT_EQ(aloneB_->result.rfind("lose", 0), 0u) << aloneB_->result;
    EXPECT_GT(aloneA_->trace.size(), 60u);
    EXPECT_NE(aloneA_->trace, aloneB_->trace);
}

TEST_F(TwoContextsTest, InterleavedFramesOnOneThreadPlayAsAlone) {
    LevelSession a(kReplayA), b(kReplayB);
    ASSERT_EQ(a.failure(), "");
    ASSERT_EQ(b.failure(), "");
    // The shorter level finishes first; its step() then returns at once while the other plays on.
    while (!a.done() || !b.done()) {
        a.step();
        b.step();
    }
    expectSameAsAlone({a.trace(), a.result()}, {b.trace(), b.result()});
}

TEST_F(TwoContextsTest, TwoThreadsPlayAsAlone) {
    Played a, b;
    // The session is built, played and destroyed on its own thread, and a and b are read only
    // after both joins.
    std::thread ta([&] { a = playAlone(kReplayA); });
    std::thread tb([&] { b = playAlone(kReplayB); });
    ta.join();
    tb.join();
    expectSameAsAlone(a, b);
}

}  // namespace
}  // namespace game::test
