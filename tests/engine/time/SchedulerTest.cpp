#include <gtest/gtest.h>
#include "engine/host/EngineContext.h"

#include "engine/host/Frame.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/time/Clock.h"
#include "engine/time/Scheduler.h"
#include "tests/engine/support/EngineFixture.h"

namespace eng {
namespace {

// An empty component, there to own the routines and calls under test.
class Host : public Component {};

// Loops for ever, so it ends when the scheduler drops it. The count rises after a wait and not at
// the start: 0.3 s of 0.1 s waits gives 3. The counter is held by reference and must outlive the
// routine.
Routine countEvery(float seconds, int& counter, bool realTime) {
    for (;;) {
        if (realTime) co_await WaitRealSeconds{seconds};
        else co_await WaitSeconds{seconds};
        ++counter;
    }
}

class SchedulerTest : public test::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        object = GameObject::Create(world(), "Host");
        host = object->AddComponent<Host>();
    }
    GameObject* object = nullptr;
    Host* host = nullptr;
};

TEST_F(SchedulerTest, RoutineDiesWhenItsObjectIsSwitchedOffButNotWhenItsComponentIsDisabled) {
    int ticks = 0;
    host->StartCoroutine(countEvery(0.1f, ticks, false));
    runFor(0.3f);
    EXPECT_EQ(ticks, 3);

    host->setEnabled(false);
    runFor(0.2f);
    EXPECT_EQ(ticks, 5);

    object->SetActive(false);
    object->SetActive(true);
    runFor(0.5f);
    EXPECT_EQ(ticks, 5);
    EXPECT_EQ(engine().scheduler.runningRoutines(), 0u);
}

TEST_F(SchedulerTest, DelayedCallsCancelSinglyByOperationAndAllAtOnce) {
    std::vector<std::string> ran;
    // The returned closure copies the pointer to a string literal and refers to ran, so it stays
    // usable after log has returned.
    auto log = [&](const char* what) { return [&ran, what] { ran.push_back(what); }; };
    CallToken a = host->Invoke("A", 0.1f, log("A"));
    host->Invoke("B", 0.1f, log("B1"));
    host->Invoke("B", 0.2f, log("B2"));
    host->Invoke("C", 0.3f, log("C"));
    // The token removes the single call A, while the name "B" removes both calls made under it. C
    // is left to show that the others are not touched.
    host->CancelInvoke(a);
    host->CancelInvoke("B");
    EXPECT_TRUE(host->IsInvoking("C"));
    EXPECT_FALSE(host->IsInvoking("B"));
    // Runs past the longest delay, 0.3 s, so a call that had wrongly survived its cancelling would
    // show up.
    runFor(0.5f);
    EXPECT_EQ(ran, std::vector<std::string>{"C"});

    host->Invoke("D", 0.1f, log("D"));
    host->Invoke("E", 0.1f, log("E"));
    host->CancelInvoke();
    runFor(0.5f);
    EXPECT_EQ(ran, std::vector<std::string>{"C"});
}

// Names are looked up by their text: the string a call was made with may be long gone.
TEST_F(SchedulerTest, DelayedCallsAreFoundByNamesBuiltAtRunTime) {
    int ran = 0;
    for (const char* name : {"CheckJumpDownSpeed", "OpenLock1", "OpenLock2"})
        host->Invoke(std::string(name), 0.1f, [&ran] { ++ran; });
    EXPECT_TRUE(host->IsInvoking(std::string("OpenLock") + "1"));
    // The whole name has to match; a shared beginning such as "OpenLock" finds nothing.
    EXPECT_FALSE(host->IsInvoking("OpenLock"));
    host->CancelInvoke(std::string("CheckJumpDown") + "Speed");
    EXPECT_FALSE(host->IsInvoking("CheckJumpDownSpeed"));
    EXPECT_TRUE(host->IsInvoking("OpenLock2"));
    runFor(0.3f);
    // Three calls were made and one was cancelled.
    EXPECT_EQ(ran, 2);
}

TEST_F(SchedulerTest, DelayedCallsRunInDueOrderAndAZeroDelayWaitsForALaterFrame) {
    std::vector<int> order;
    host->Invoke("late", 0.2f, [&] { order.push_back(2); });
    host->Invoke("early", 0.1f, [&] { order.push_back(1); });
    host->Invoke("now", 0.0f, [&] { order.push_back(0); });
    EXPECT_TRUE(order.empty());
    engine().frame.run(0.02f);
    EXPECT_EQ(order, std::vector<int>{0});
    runFor(0.3f);
    EXPECT_EQ(order, (std::vector<int>{0, 1, 2}));
}

// Calls that fall due in the same frame run by due time, then in the order they were made; one
// cancelled by an earlier one does not run, and one made meanwhile waits for the next frame.
TEST_F(SchedulerTest, CallsDueTogetherRunByDueThenByOrderMadeAndSeeEachOthersCancels) {
    std::vector<std::string> order;
    host->Invoke("b", 0.05f, [&] { order.push_back("b"); });
    host->Invoke("a", 0.02f, [&] {
        order.push_back("a");
        host->CancelInvoke("c");
        host->Invoke("d", 0.0f, [&] { order.push_back("d"); });
    });
    host->Invoke("c", 0.05f, [&] { order.push_back("c"); });
    host->Invoke("b2", 0.05f, [&] { order.push_back("b2"); });
    engine().frame.run(0.1f);
    EXPECT_EQ(order, (std::vector<std::string>{"a", "b", "b2"}));
    engine().frame.run(0.02f);
    EXPECT_EQ(order, (std::vector<std::string>{"a", "b", "b2", "d"}));
}

TEST_F(SchedulerTest, DelayedCallsSurviveSwitchingOffButEndWithTheComponent) {
    int ran = 0;
    host->Invoke("X", 0.1f, [&] { ++ran; });
    // In contrast to a coroutine, a named call is not dropped when its object is switched off.
    object->SetActive(false);
    runFor(0.2f);
    EXPECT_EQ(ran, 1);

    object->SetActive(true);
    host->Invoke("X", 0.1f, [&] { ++ran; });
    // The destruction takes effect at the end of the next frame, 0.02 s on, well before the call
    // is due at 0.1 s.
    GameObject::Destroy(object);
    runFor(0.3f);
    EXPECT_EQ(ran, 1);
}

TEST_F(SchedulerTest, GameTimeWaitsStandStillAtTimeScaleZeroWhileRealTimeWaitsRun) {
    int game = 0, real = 0, invoked = 0;
    host->StartCoroutine(countEvery(0.1f, game, false));
    host->StartCoroutine(countEvery(0.1f, real, true));
    host->Invoke("I", 0.1f, [&] { ++invoked; });
    auto timer = engine().scheduler.after(0.1f, [&] { ++invoked; });
    engine().time.setTimeScale(0.0f);
    runFor(1.0f);
    EXPECT_EQ(game, 0);
    EXPECT_EQ(invoked, 0);
    EXPECT_TRUE(timer.pending());
    EXPECT_GE(real, 9);
    engine().time.setTimeScale(1.0f);
    runFor(0.12f);
    EXPECT_EQ(game, 1);
    EXPECT_EQ(invoked, 2);
    EXPECT_FALSE(timer.pending());
}

// A routine started while another context is alive on the same thread (made after this one) still
// waits on its own scheduler's clock, which is a second ahead of the other's: its first wait ends
// half a second after the start, not at once.
TEST_F(SchedulerTest, RoutinesWaitOnTheClockOfTheirOwnContext) {
    runFor(1.0f);
    EngineContext other;
    for (const bool realTime : {false, true}) {
        SCOPED_TRACE(realTime ? "real time" : "game time");
        int ticks = 0;
        const RoutineToken token = host->StartCoroutine(countEvery(0.5f, ticks, realTime));
        runFor(0.1f);
        EXPECT_EQ(ticks, 0);
        runFor(0.44f);
        EXPECT_EQ(ticks, 1);
        host->StopCoroutine(token);
    }
    EXPECT_EQ(other.time.frameCount(), 0u);
}

TEST_F(SchedulerTest, TimerHandleCancels) {
    int ran = 0;
    TimerHandle t = engine().scheduler.after(0.1f, [&] { ++ran; });
    EXPECT_TRUE(t.pending());
    t.cancel();
    runFor(0.3f);
    EXPECT_EQ(ran, 0);
}

// The list is held by reference and has to outlive the routine.
Routine endOfFrameMarker(std::vector<std::string>& seen) {
    co_await WaitEndOfFrame{};
    seen.push_back("end");
}

class LateWriter : public Component {
public:
    // Borrowed from the test. It must be set before the first frame, since LateUpdate uses it
    // without a null check.
    std::vector<std::string>* seen = nullptr;
    void LateUpdate() override { seen->push_back("late"); }
};

TEST_F(SchedulerTest, EndOfFrameRoutinesRunAfterTheLateHooks) {
    std::vector<std::string> seen;
    object->AddComponent<LateWriter>()->seen = &seen;
    engine().frame.run(0.02f);  // starts the writer
    seen.clear();
    host->StartCoroutine(endOfFrameMarker(seen));
    engine().frame.run(0.02f);
    EXPECT_EQ(seen, (std::vector<std::string>{"late", "end"}));
}

// The pointer is taken by value, so the coroutine's frame owns a share of it. Once that frame is
// freed the count drops, which a weak pointer outside can see.
Routine waitHolding(std::shared_ptr<int> held, float seconds) {
    co_await WaitSeconds{seconds};
    ++*held;
}

// A routine still waiting when its owner goes (a level released, the world cleared at exit) is
// freed with it, with everything its frame holds, even if no frame ever runs again.
TEST_F(SchedulerTest, AWaitingRoutineIsFreedWhenItsOwnerIsDestroyedWithNoFrameAfter) {
    auto held = std::make_shared<int>(0);
    const std::weak_ptr<int> watch = held;
    host->StartCoroutine(waitHolding(std::move(held), 5.0f));
    GameObject* other = GameObject::Create(world(), "Other");
    auto* second = other->AddComponent<Host>();
    auto heldToo = std::make_shared<int>(0);
    const std::weak_ptr<int> watchToo = heldToo;
    second->StartCoroutine(waitHolding(std::move(heldToo), 5.0f));
    EXPECT_EQ(engine().scheduler.runningRoutines(), 2u);

    GameObject::Destroy(object);
    world().flushDestroyed();
    EXPECT_TRUE(watch.expired());
    EXPECT_FALSE(watchToo.expired());
    world().clear();
    EXPECT_TRUE(watchToo.expired());
    EXPECT_EQ(engine().scheduler.runningRoutines(), 0u);
}

}  // namespace
}  // namespace eng
