#include <gmock/gmock.h>
#include "engine/host/EngineContext.h"
#include <gtest/gtest.h>

#include "engine/host/Frame.h"
#include "engine/io/Log.h"
#include "game/scripting/events/EventCycle.h"
#include "game/scripting/events/EventQueue.h"
#include "game/scripting/events/EventThreeEventCycle.h"
#include "game/scripting/events/EventTwoEventCycle.h"
#include "tests/game/scripting/events/ScriptFixture.h"

namespace game::test {
namespace {

using ::testing::DoubleNear;
using ::testing::ElementsAre;

// Builds a list holding one call that marks the probe on "P". The text goes between the quotes as
// it is, so it must not contain characters that JSON would need escaped.
std::string mark(const std::string& what) {
    return R"([ { "call": "#P:ScriptProbe.Mark", "arg": ")" + what + R"(" } ])";
}

// Both pointers are null until build has run, and build must run again after the world is cleared
// before they are used.
class FlowEventsTest : public ScriptFixture {
protected:
    // A level with the component under test on its root and a probe on child "P".
    eng::GameObject* build(const std::string& component) {
        root = load(R"({ "name": "Level", "components": [ )" + component + R"( ],
                        "children": [ { "name": "P", "components": [ { "type": "ScriptProbe" } ] } ] })");
        probe = find<ScriptProbe>(root, "P");
        return root;
    }
    eng::GameObject* root = nullptr;
    ScriptProbe* probe = nullptr;
};

// --- EventQueue -------------------------------------------------------------------------------

const std::string kThreeStepQueue = R"({ "type": "EventQueue", "delay": 1, "eventInterval": 0.5,
    "eventQueue": [ )" + mark("a") + "," + mark("b") + "," + mark("c") + R"( ],
    "OnFinishEvent": )" + mark("done") + " }";

TEST_F(FlowEventsTest, QueueRunsEachEntryAfterDelayPlusIntervalsThenTheFinishList) {
    build(kThreeStepQueue);
    find<EventQueue>(root)->TriggerEventQueue();
    advanceTo(3.0);
    EXPECT_THAT(probe->names(), ElementsAre("a", "b", "c", "done"));
    // The delay comes before the first entry and an interval before each later one: 1.0, 1.5, 2.0.
    // The finish list waits one more interval, to 2.5.
    EXPECT_THAT(probe->times(), ElementsAre(DoubleNear(1.0, 1e-3), DoubleNear(1.5, 1e-3), DoubleNear(2.0, 1e-3),
                                            DoubleNear(2.5, 1e-3)));
}

TEST_F(FlowEventsTest, QueueStartedAgainAt1_7CancelsTheRestAndBeginsFromTheFirstEntry) {
    build(kThreeStepQueue);
    auto* queue = find<EventQueue>(root);
    queue->TriggerEventQueue();
    advanceTo(1.7);
    // By now a and b have run and c is due at 2.0. Starting again drops that c and pays the full
    // delay once more, so the new a comes at 1.7 + 1 = 2.7.
    queue->TriggerEventQueue();
    advanceTo(5.0);
    EXPECT_THAT(probe->names(), ElementsAre("a", "b", "a", "b", "c", "done"));
    EXPECT_THAT(probe->times(), ElementsAre(DoubleNear(1.0, 1e-3), DoubleNear(1.5, 1e-3), DoubleNear(2.7, 1e-3),
                                            DoubleNear(3.2, 1e-3), DoubleNear(3.7, 1e-3), DoubleNear(4.2, 1e-3)));
}

TEST_F(FlowEventsTest, QueueWithNoDelayStillWaitsForALaterFrameAndAPauseHoldsIt) {
    build(R"({ "type": "EventQueue", "eventInterval": 1, "eventQueue": [ )" + mark("a") + "," + mark("b") + " ] }");
    find<EventQueue>(root)->TriggerEventQueue();
    EXPECT_TRUE(probe->calls.empty());
    engine().frame.run(0.02f);
    ASSERT_EQ(probe->calls.size(), 1u);

    engine().time.setTimeScale(0);
    for (int i = 0; i < 200; ++i) engine().frame.run(0.02f);  // four real seconds of pause
    EXPECT_EQ(probe->calls.size(), 1u);
    engine().time.setTimeScale(1);
    advance(1.0);
    EXPECT_THAT(probe->names(), ElementsAre("a", "b"));
}

TEST_F(FlowEventsTest, QueueSwitchedOffDropsItsStepsAndDoesNotResume) {
    build(kThreeStepQueue);
    find<EventQueue>(root)->TriggerEventQueue();
    advanceTo(1.2);
    // Entry a ran at 1.0 and b is due at 1.5, while the object is off. The long wait after it
    // comes back would show both a resumed b and a restart with a second a.
    root->SetActive(false);
    advance(0.5);
    root->SetActive(true);
    advanceTo(4.0);
    EXPECT_THAT(probe->names(), ElementsAre("a"));
}

TEST_F(FlowEventsTest, QueueEntryThatRestartsItsOwnQueueBeginsAgainCleanly) {
    build(R"({ "type": "EventQueue", "delay": 0.5, "eventInterval": 0.5, "eventQueue": [ )" + mark("a") +
          R"(, [ { "call": "#:EventQueue.TriggerEventQueue" } ], )" + mark("never") + " ] }");
    // The second entry restarts the queue while that same entry is running, so the new run has to
    // replace the old one before it can go on to the third.
    find<EventQueue>(root)->TriggerEventQueue();
    advanceTo(2.6);
    // a at 0.5, restart at 1.0, a at 1.5, restart at 2.0, a at 2.5: "never" never runs.
    EXPECT_THAT(probe->names(), ElementsAre("a", "a", "a"));
}

TEST_F(FlowEventsTest, EmptySlotStopsTheQueueWithAnErrorNamingTheComponentAndObject) {
    build(R"({ "type": "EventQueue", "eventInterval": 0.1, "eventQueue": [ )" + mark("a") + ", null, " + mark("b") +
          R"( ], "OnFinishEvent": )" + mark("done") + " }");
    eng::LogCapture log(engine().log);
    auto* queue = find<EventQueue>(root);
    queue->TriggerEventQueue();
    advance(1.0);
    EXPECT_THAT(probe->names(), ElementsAre("a"));
    EXPECT_EQ(queue->curEventIndex, 1);
    EXPECT_TRUE(log.contains("[error] EventQueue on Level"));
}

// --- EventCycle and the two- and three-list cycles --------------------------------------------

TEST_F(FlowEventsTest, CycleStepsThroughItsEntriesThenFinishesOrStartsOver) {
    struct Case {
        bool isCycle;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {false, {"a", "b", "done", "done", "done"}},
        {true, {"a", "b", "a", "b", "a"}},
    };
    for (const Case& c : cases) {
        build(R"({ "type": "EventCycle", "isCycle": )" + std::string(c.isCycle ? "true" : "false") +
              R"(, "eventQueue": [ )" + mark("a") + "," + mark("b") + R"( ], "OnFinishEvent": )" + mark("done") + " }");
        auto* cycle = find<EventCycle>(root);
        for (int i = 0; i < 5; ++i) cycle->TriggerEvent();
        EXPECT_EQ(probe->names(), c.expected) << "isCycle " << c.isCycle;
        engine().world.clear();
    }
}

TEST_F(FlowEventsTest, EmptyCycleWithIsCycleDoesNothing) {
    build(R"({ "type": "EventCycle", "isCycle": true, "OnFinishEvent": )" + mark("done") + " }");
    // With no entries there is nothing to wrap to, and the finish list must not run in their
    // place.
    find<EventCycle>(root)->TriggerEvent();
    EXPECT_TRUE(probe->calls.empty());
}

TEST_F(FlowEventsTest, CycleEmptySlotLogsAndDoesNotAdvance) {
    build(R"({ "type": "EventCycle", "eventQueue": [ null, )" + mark("b") + " ] }");
    eng::LogCapture log(engine().log);
    auto* cycle = find<EventCycle>(root);
    cycle->TriggerEvent();
    cycle->TriggerEvent();
    EXPECT_TRUE(probe->calls.empty());
    EXPECT_EQ(cycle->curEventIndex, 0);
    EXPECT_TRUE(log.contains("[error] EventCycle on Level"));
}

TEST_F(FlowEventsTest, TwoAndThreeListCyclesRotateStartingWithTheFirst) {
    build(R"({ "type": "EventTwoEventCycle", "m_voidOneEvent": )" + mark("1") + R"(, "m_voidTwoEvent": )" + mark("2") +
          " }");
    auto* two = find<EventTwoEventCycle>(root);
    for (int i = 0; i < 5; ++i) two->TriggerEvent();
    EXPECT_THAT(probe->names(), ElementsAre("1", "2", "1", "2", "1"));
    engine().world.clear();

    // The second list is absent: it is skipped, but its turn still passes.
    build(R"({ "type": "EventThreeEventCycle", "m_voidOneEvent": )" + mark("1") + R"(, "m_voidThreeEvent": )" +
          mark("3") + " }");
    auto* three = find<EventThreeEventCycle>(root);
    for (int i = 0; i < 7; ++i) three->TriggerEvent();
    EXPECT_THAT(probe->names(), ElementsAre("1", "3", "1", "3", "1"));
    EXPECT_EQ(three->curIndex, 1);
}

}  // namespace
}  // namespace game::test
