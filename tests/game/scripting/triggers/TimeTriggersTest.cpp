#include <gtest/gtest.h>
#include "engine/host/EngineContext.h"

#include "engine/host/Frame.h"
#include "engine/scene/World.h"
#include "engine/time/Clock.h"
#include "game/scripting/triggers/TriggerCounter.h"
#include "game/scripting/triggers/TriggerInterval.h"
#include "game/scripting/triggers/TriggerOnStart.h"
#include "game/scripting/triggers/TriggerRepeat.h"
#include "game/scripting/triggers/TriggerTimer.h"
#include "tests/game/scripting/triggers/TriggerFixture.h"

namespace game::test {
namespace {

constexpr double kFrame = 0.021;  // one 0.02 s frame, plus rounding

class TimeTriggersTest : public TriggerFixture {
protected:
    // One trigger of `type` on the root, its list noting runs on the probe "P"; runs the first
    // frame (the start hooks) and remembers the game time of that frame.
    template <class T> T* build(const std::string& type, const std::string& fields) {
        root = load(R"({ "name": "Level", "components": [ { "type": ")" + type + R"(", )" + fields +
                    R"(, "m_voidEvent": [ { "call": "#P:TriggerProbe.Hit" } ] } ],
                        "children": [ { "name": "P", "components": [ { "type": "TriggerProbe" } ] } ] })");
        probe = find<TriggerProbe>(root, "P");
        engine().frame.run(0.02f);
        started = engine().time.time();
        return find<T>(root, "");
    }
    // Run times relative to the start frame.
    std::vector<double> runs() const {
        std::vector<double> out;
        for (double t : probe->hits) out.push_back(t - started);
        return out;
    }
    static void expectTimes(const std::vector<double>& got, const std::vector<double>& want) {
        ASSERT_EQ(got.size(), want.size());
        for (size_t i = 0; i < want.size(); ++i) EXPECT_NEAR(got[i], want[i], kFrame) << "run " << i;
    }
    eng::GameObject* root = nullptr;
    TriggerProbe* probe = nullptr;
    double started = 0;
};

// The first run comes at 2 s, then 3 and 4 use up the maximum. The ticks due at 5 and 6 s run
// nothing, yet the invocation is still scheduled: the maximum blocks the list, not the chain.
TEST_F(TimeTriggersTest, IntervalStartsAfterItsStartDelayAndItsChainOutlivesTheMaximum) {
    auto* trigger = build<TriggerInterval>(
        "TriggerInterval", R"("triggerOnStart": true, "startDelay": 2, "interval": 1, "triggerMaxCount": 3)");
    advance(6.0f);
    expectTimes(runs(), {2, 3, 4});
    EXPECT_EQ(trigger->triggerCount, 3);
    EXPECT_TRUE(trigger->IsInvoking("Trigger"));
}

// The start chain gives 0, 1 and 2; the call at 0.5 s gives 0.5 and 1.5. The clock stops at about
// 2.1 s, before the next run due at 2.5.
TEST_F(TimeTriggersTest, IntervalWithoutStartDelayFiresAtStartAndEachTriggerCallAddsAChain) {
    auto* trigger = build<TriggerInterval>("TriggerInterval", R"("triggerOnStart": true, "interval": 1)");
    advance(0.5f);
    trigger->Trigger();  // a second chain, half a period behind
    advance(1.6f);
    expectTimes(runs(), {0, 0.5, 1, 1.5, 2});
}

TEST_F(TimeTriggersTest, IntervalZeroFiresOnceAndDoesNotRepeat) {
    auto* trigger = build<TriggerInterval>("TriggerInterval", R"("interval": 0)");
    advance(1.0f);
    EXPECT_TRUE(probe->hits.empty()) << "no triggerOnStart: waits for a call";
    trigger->Trigger();
    advance(3.0f);
    EXPECT_EQ(probe->hits.size(), 1u);
    EXPECT_FALSE(trigger->IsInvoking("Trigger"));
}

TEST_F(TimeTriggersTest, RepeatBurstsRepeatCountTimesOnceAndNeverRestarts) {
    auto* trigger = build<TriggerRepeat>("TriggerRepeat", R"("repeatCount": 3, "interval": 0.2)");
    advance(0.5f);
    EXPECT_TRUE(probe->hits.empty()) << "nothing starts a burst by itself";
    const double callAt = engine().time.time() - started;
    trigger->OnTriggerRepeat();
    advance(1.0f);
    trigger->OnTriggerRepeat();  // the burst is over: nothing
    advance(1.0f);
    expectTimes(runs(), {callAt, callAt + 0.2, callAt + 0.4});
    EXPECT_EQ(trigger->curRepeatCount, 3);
}

TEST_F(TimeTriggersTest, RepeatWithNoRepeatCountNeverFires) {
    auto* trigger = build<TriggerRepeat>("TriggerRepeat", R"("repeatCount": 0)");
    trigger->OnTriggerRepeat();
    advance(1.0f);
    EXPECT_TRUE(probe->hits.empty());
}

// A call fires once the count has reached `needCount`, as long as the maximum is not used up. In
// the one-shot row the third call fires; the fourth also meets the need but finds the maximum of 1
// spent, so `runs` is 1. 2147483647 is the largest `int` and stands for no practical limit.
TEST_F(TimeTriggersTest, CounterFiresFromItsNeededCountOnAsTheMaximumAllows) {
    struct Case {
        int needCount, maxCount, calls;
        size_t runs;
    };
    const Case cases[] = {
        {3, 2147483647, 2, 0},  // not there yet
        {3, 2147483647, 4, 2},  // third fires, fourth again
        {3, 1, 4, 1},           // one-shot
        {0, 2147483647, 2, 2},  // nothing needed: every call fires
        {-2, 2147483647, 1, 1},
    };
    for (const Case& c : cases) {
        auto* trigger = build<TriggerCounter>("TriggerCounter", R"("needCount": )" + std::to_string(c.needCount) +
                                                                    R"(, "triggerMaxCount": )" + std::to_string(c.maxCount));
        for (int i = 0; i < c.calls; ++i) trigger->AddCount1();
        // Read without advancing time: the counter runs its list inside the call.
        EXPECT_EQ(probe->hits.size(), c.runs) << "need " << c.needCount << " max " << c.maxCount << " calls " << c.calls;
        resetEngine();
    }
}

TEST_F(TimeTriggersTest, CounterStartsFromZeroWhateverTheLevelDataSays) {
    // Were the 5 kept, the very first call would already be past the needed 3. The third call
    // fires instead, so counting began at 0.
    auto* trigger = build<TriggerCounter>("TriggerCounter", R"("needCount": 3, "curCount": 5)");
    trigger->AddCount1();
    trigger->AddCount1();
    EXPECT_TRUE(probe->hits.empty());
    trigger->AddCount1();
    EXPECT_EQ(probe->hits.size(), 1u);
}

TEST_F(TimeTriggersTest, TimerFiresOnceAfterItsDelayAndWaitsWhileTimeStandsStill) {
    auto* trigger = build<TriggerTimer>("TriggerTimer", R"("delayTime": 1)");
    advance(0.5f);
    engine().time.setTimeScale(0.0f);
    advance(2.0f);
    EXPECT_TRUE(probe->hits.empty());
    engine().time.setTimeScale(1.0f);
    advance(2.0f);
    // 0.5 s before the pause and 0.5 s after it, in game time.
    ASSERT_EQ(probe->hits.size(), 1u);
    EXPECT_NEAR(probe->hits[0] - started, 1.0, kFrame);
    EXPECT_FALSE(trigger->timer.pending());
}

TEST_F(TimeTriggersTest, TimerOfAReleasedLevelHasNoEffect) {
    eng::GameObject* outside = world().createObject("Outside");
    auto* outsideProbe = outside->AddComponent<TriggerProbe>();
    root = load(R"({ "name": "Level", "components": [ { "type": "TriggerTimer", "delayTime": 1,
                       "m_voidEvent": [ { "call": "@Outside:TriggerProbe.Hit" } ] } ] })");
    engine().frame.run(0.02f);
    advance(0.5f);
    eng::GameObject::Destroy(root);
    advance(2.0f);
    EXPECT_TRUE(outsideProbe->hits.empty());
}

TEST_F(TimeTriggersTest, OnStartFiresOnceAtStartThroughItsConditions) {
    build<TriggerOnStart>("TriggerOnStart", R"("delay": 0)");
    advance(1.0f);
    expectTimes(runs(), {0});
    // The second half needs a level with a condition that answers false, which `build` cannot
    // make, so it loads its own. From here `probe` refers to the earlier level and must not be
    // read.
    resetEngine();
    root = load(R"({ "name": "Level", "components": [ { "type": "TriggerOnStart", "conditionList": [ "#C" ],
                       "m_voidEvent": [ { "call": "#P:TriggerProbe.Hit" } ] } ],
                     "children": [ { "name": "P", "components": [ { "type": "TriggerProbe" } ] },
                                   { "name": "C", "components": [ { "type": "ProbeCondition", "answer": false } ] } ] })");
    advance(1.0f);
    EXPECT_TRUE(find<TriggerProbe>(root, "P")->hits.empty());
}

}  // namespace
}  // namespace game::test
