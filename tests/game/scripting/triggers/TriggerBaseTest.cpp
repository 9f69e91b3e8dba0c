#include <gtest/gtest.h>
#include "engine/io/Log.h"
#include "engine/host/EngineContext.h"

#include "engine/host/Frame.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/time/Clock.h"
#include "game/scripting/triggers/ConditionActive.h"
#include "game/scripting/triggers/ConditionColliderEnable.h"
#include "game/scripting/triggers/ConditionUnActive.h"
#include "game/scripting/triggers/TriggerCollision.h"
#include "tests/game/scripting/triggers/TriggerFixture.h"

namespace game::test {
namespace {

// `root` and `probe` describe the level built last. `build` runs no frame, so a test that depends
// on start hooks having run has to run one itself.
class TriggerBaseTest : public TriggerFixture {
protected:
    // A trigger on the root whose list notes each run on the probe object "P".
    TriggerCollision* build(const std::string& triggerFields, const std::string& list = R"([ { "call": "#P:TriggerProbe.Hit" } ])") {
        // `list` is a whole JSON array and replaces the default call to the probe. `triggerFields`
        // may be empty here, since its comma is added only when there is something to separate.
        root = load(R"({ "name": "Level", "components": [ { "type": "TriggerCollision", "m_voidEvent": )" + list +
                    (triggerFields.empty() ? "" : ", " + triggerFields) +
                    R"( } ], "children": [ { "name": "P", "components": [ { "type": "TriggerProbe" } ] } ] })");
        probe = find<TriggerProbe>(root, "P");
        return find<TriggerCollision>(root, "");
    }
    eng::GameObject* root = nullptr;
    TriggerProbe* probe = nullptr;
};

// One row: after `attempts` calls with the maximum set to `maxCount`, the probe has `runs` hits
// and the trigger's counter reads `count`.
struct CountCase {
    int maxCount;
    int attempts;
    size_t runs;
    int count;
};

// In the first row five attempts leave the counter at 3, not 5: a refused attempt changes nothing.
// A maximum of zero or below refuses from the start.
TEST_F(TriggerBaseTest, FiresAndCountsUntilItsMaximumThenRefusesWithoutCounting) {
    const CountCase cases[] = {
        {3, 5, 3, 3},   // exhausted after three
        {1, 2, 1, 1},   // one-shot
        {0, 3, 0, 0},   // never armed
        {-4, 3, 0, 0},  // below zero: never armed
    };
    for (const CountCase& c : cases) {
        TriggerCollision* trigger = build(R"("triggerMaxCount": )" + std::to_string(c.maxCount));
        for (int i = 0; i < c.attempts; ++i) trigger->OnTrigger();
        EXPECT_EQ(probe->hits.size(), c.runs) << "max " << c.maxCount;
        EXPECT_EQ(trigger->triggerCount, c.count) << "max " << c.maxCount;
        resetEngine();
    }
}

// The level gives no list and no limits, so four attempts have nothing to run and still bring the
// counter to 4.
TEST_F(TriggerBaseTest, DefaultsAllowPracticallyEndlessFiringAndAMissingListStillCounts) {
    root = load(R"({ "name": "Level", "components": [ { "type": "TriggerCollision" } ] })");
    auto* trigger = find<TriggerCollision>(root, "");
    EXPECT_EQ(trigger->triggerMaxCount, 2147483647);
    EXPECT_EQ(trigger->conditionType, EContitionType::AND);
    EXPECT_EQ(trigger->delay, 0.0f);
    for (int i = 0; i < 4; ++i) trigger->OnTrigger();
    EXPECT_EQ(trigger->triggerCount, 4);
}

TEST_F(TriggerBaseTest, CountIsReadAfterTheListSoAListThatResetsItsOwnTriggerLeavesItExhausted) {
    TriggerCollision* trigger =
        build(R"("triggerMaxCount": 1)",
              R"([ { "call": "#:TriggerCollision.ResetTrigger" }, { "call": "#P:TriggerProbe.Hit" } ])");
    trigger->OnTrigger();
    EXPECT_EQ(trigger->triggerCount, 1);
    trigger->OnTrigger();
    EXPECT_EQ(probe->hits.size(), 1u);
    // A reset from outside re-arms it.
    trigger->ResetTrigger();
    trigger->OnTrigger();
    EXPECT_EQ(probe->hits.size(), 2u);
}

TEST_F(TriggerBaseTest, AListThatFiresItsOwnTriggerAgainIsStoppedWithAnErrorInsteadOfRecursingForever) {
    TriggerCollision* trigger =
        build("", R"([ { "call": "#P:TriggerProbe.Hit" }, { "call": "#:TriggerCollision.OnTrigger" } ])");
    eng::LogCapture log(engine().log);
    trigger->OnTrigger();
    EXPECT_TRUE(log.contains("fires it again without end"));
    EXPECT_GT(probe->hits.size(), 1u);
    EXPECT_LT(probe->hits.size(), 100u);
}

TEST_F(TriggerBaseTest, DelayedRunIsCountedAtTheAttemptAndRunsOnceAfterTheDelay) {
    TriggerCollision* trigger = build(R"("triggerMaxCount": 1, "delay": 2)");
    engine().frame.run(0.02f);
    const double start = engine().time.time();
    trigger->OnTrigger();
    EXPECT_EQ(trigger->triggerCount, 1);
    EXPECT_TRUE(probe->hits.empty());
    advance(1.0f);
    trigger->OnTrigger();  // exhausted: nothing more
    advance(2.0f);
    ASSERT_EQ(probe->hits.size(), 1u);
    EXPECT_NEAR(probe->hits[0] - start, 2.0, 0.03);
}

TEST_F(TriggerBaseTest, SeveralDelayedRunsMayBePendingAndTheyWaitThroughAPause) {
    TriggerCollision* trigger = build(R"("delay": 1)");
    trigger->OnTrigger();
    advance(0.5f);
    trigger->OnTrigger();
    engine().time.setTimeScale(0.0f);
    advance(3.0f);
    EXPECT_TRUE(probe->hits.empty());
    engine().time.setTimeScale(1.0f);
    advance(1.1f);
    EXPECT_EQ(probe->hits.size(), 2u);
}

TEST_F(TriggerBaseTest, DelayedRunDiesWhenItsObjectIsSwitchedOffButNotWhenTheComponentIsDisabled) {
    {
        TriggerCollision* trigger = build(R"("delay": 1)");
        trigger->OnTrigger();
        advance(0.5f);
        root->SetActive(false);
        root->SetActive(true);  // back on at once: the run is gone all the same
        advance(1.0f);
        EXPECT_TRUE(probe->hits.empty()) << "switched off";
        resetEngine();
    }
    {
        TriggerCollision* trigger = build(R"("delay": 1)");
        trigger->OnTrigger();
        advance(0.5f);
        trigger->setEnabled(false);
        advance(1.0f);
        EXPECT_EQ(probe->hits.size(), 1u) << "component disabled";
        resetEngine();
    }
    {
        // The probe lives elsewhere, so only the trigger's object goes.
        eng::GameObject* outside = world().createObject("Outside");
        auto* outsideProbe = outside->AddComponent<TriggerProbe>();
        TriggerCollision* trigger = build(R"("delay": 1)", R"([ { "call": "@Outside:TriggerProbe.Hit" } ])");
        engine().frame.run(0.02f);
        trigger->OnTrigger();
        eng::GameObject::Destroy(root);
        advance(1.5f);
        EXPECT_TRUE(outsideProbe->hits.empty()) << "object destroyed";
    }
}

// The first attempt is pending when the list is cleared, the second comes afterwards. Neither
// reaches the probe or the listener added from code, but both are counted, giving 2.
TEST_F(TriggerBaseTest, ClearAllEventSilencesPendingAndLaterRunsButAttemptsStillCount) {
    TriggerCollision* trigger = build(R"("delay": 1)");
    int listenerRuns = 0;
    trigger->m_voidEvent->AddListener([&] { ++listenerRuns; });
    trigger->OnTrigger();
    trigger->ClearAllEvent();
    EXPECT_FALSE(trigger->m_voidEvent.has_value());
    advance(1.5f);
    trigger->OnTrigger();
    advance(1.5f);
    EXPECT_TRUE(probe->hits.empty());
    EXPECT_EQ(listenerRuns, 0);
    EXPECT_EQ(trigger->triggerCount, 2);
    trigger->ClearAllEvent();  // a second time is harmless
}

// The clearing entry stands before the probe's, yet the probe is still called: a run in progress
// goes through its whole list. The second attempt is counted and runs nothing.
TEST_F(TriggerBaseTest, ClearAllEventFromItsOwnListFinishesThatRunThenSilencesTheTrigger) {
    TriggerCollision* trigger =
        build("", R"([ { "call": "#:TriggerCollision.ClearAllEvent" }, { "call": "#P:TriggerProbe.Hit" } ])");
    trigger->OnTrigger();
    trigger->OnTrigger();
    EXPECT_EQ(probe->hits.size(), 1u);
    EXPECT_EQ(trigger->triggerCount, 2);
}

// The list clears itself, then fires its own trigger, then calls the probe. The inner firing is
// counted but finds no list to run, so the one hit comes from the outer run. Had the inner firing
// run the list as well, there would be more hits.
TEST_F(TriggerBaseTest, AFiringFromItsOwnListAfterClearAllEventRunsNothing) {
    TriggerCollision* trigger = build("", R"([ { "call": "#:TriggerCollision.ClearAllEvent" },
                                               { "call": "#:TriggerCollision.OnTrigger" },
                                               { "call": "#P:TriggerProbe.Hit" } ])");
    trigger->OnTrigger();
    EXPECT_EQ(probe->hits.size(), 1u) << "the first run finishes; the firing inside it runs nothing";
    EXPECT_EQ(trigger->triggerCount, 2) << "both attempts count";
    // The list has to stay alive until the outer run has gone through it, so the slot is checked
    // only after `OnTrigger` returns.
    EXPECT_FALSE(trigger->m_voidEvent.has_value()) << "dropped once the run is over";
    trigger->OnTrigger();
    EXPECT_EQ(probe->hits.size(), 1u);
}

// One row: `type` is the rule as written in level data, `answers[i]` is what condition `C<i>`
// replies, and `fires` is whether the list should run.
struct CombineCase {
    const char* type;
    std::vector<bool> answers;
    bool fires;
};

// AND needs all answers true, OR at least one, NOT none. No rule stops early: in the row AND with
// false, true, true the first answer already decides, and the other two conditions are still asked
// once. An empty list passes even under OR, where no condition could have said yes.
TEST_F(TriggerBaseTest, CombinationRuleAsksEveryConditionOnceWhateverTheEarlierAnswers) {
    const CombineCase cases[] = {
        {"AND", {true, true, true}, true},   {"AND", {false, true, true}, false},
        {"OR", {true, false, false}, true},  {"OR", {false, false, false}, false},
        {"NOT", {false, false, false}, true}, {"NOT", {true, false, false}, false},
        {"NOT", {false, false, true}, false}, {"NOT", {}, true},
        {"OR", {}, true},
    };
    for (const CombineCase& c : cases) {
        std::string refs, objects;
        for (size_t i = 0; i < c.answers.size(); ++i) {
            const std::string name = "C" + std::to_string(i);
            // Two answers give `"#C0", "#C1"`: the comma goes in front of all but the first
            // reference.
            refs += (i ? ", \"#" : "\"#") + name + "\"";
            // These objects follow "P" in the children array, so each brings its own leading
            // comma. They are inactive, which shows that a condition is asked even when its object
            // is switched off.
            objects += R"(, { "name": ")" + name + R"(", "active": false, "components": [ { "type": "ProbeCondition", "answer": )" +
                       (c.answers[i] ? "true" : "false") + " } ] }";
        }
        root = load(R"({ "name": "Level", "components": [ { "type": "TriggerCollision", "conditionType": ")" +
                    std::string(c.type) + R"(", "conditionList": [ )" + refs +
                    R"( ], "m_voidEvent": [ { "call": "#P:TriggerProbe.Hit" } ] } ],
                        "children": [ { "name": "P", "components": [ { "type": "TriggerProbe" } ] } )" +
                    objects + "] }");
        probe = find<TriggerProbe>(root, "P");
        auto* trigger = find<TriggerCollision>(root, "");
        trigger->OnTrigger();
        // `c` refers to an element of `cases`, so the pointer difference is the row index, counted
        // from 0.
        const std::string label = std::string(c.type) + " case " + std::to_string(&c - cases);
        EXPECT_EQ(probe->hits.size(), c.fires ? 1u : 0u) << label;
        EXPECT_EQ(trigger->triggerCount, c.fires ? 1 : 0) << label;
        for (size_t i = 0; i < c.answers.size(); ++i)
            EXPECT_EQ(find<ProbeCondition>(root, "C" + std::to_string(i))->asked, 1) << label << " condition " << i;
        resetEngine();
    }
}

TEST_F(TriggerBaseTest, ConditionKindsAnswerFromTheFlagsTheyWatch) {
    root = load(R"({ "name": "Level", "children": [
        { "name": "Parent", "active": false, "children": [ { "name": "Target" } ] },
        { "name": "Active", "components": [ { "type": "ConditionActive", "targetObj": "#Parent/Target" } ] },
        { "name": "Off", "active": false, "components": [ { "type": "ConditionUnActive" } ] },
        { "name": "On", "components": [ { "type": "ConditionUnActive" } ] },
        { "name": "Box", "components": [ { "type": "BoxCollider2D" }, { "type": "ConditionColliderEnable" } ] } ] })");
    engine().frame.run(0.02f);
    auto* active = find<ConditionActive>(root, "Active");
    // Only the target's own flag counts, not its switched-off parent.
    EXPECT_TRUE(active->VerifyCondition());
    root->transform().find("Parent/Target")->gameObject().SetActive(false);
    EXPECT_FALSE(active->VerifyCondition());
    EXPECT_TRUE(find<ConditionUnActive>(root, "Off")->VerifyCondition());
    EXPECT_FALSE(find<ConditionUnActive>(root, "On")->VerifyCondition());
    auto* colliderEnable = find<ConditionColliderEnable>(root, "Box");
    EXPECT_TRUE(colliderEnable->VerifyCondition());
    find<eng::BoxCollider2D>(root, "Box")->setEnabled(false);
    EXPECT_FALSE(colliderEnable->VerifyCondition());
}

TEST_F(TriggerBaseTest, BrokenConditionEntriesStopTheAttemptWithAnErrorNamingTriggerAndObject) {
    struct Case {
        const char* conditionObject;
        const char* expect;
    };
    const Case cases[] = {
        {R"({ "name": "C", "components": [ { "type": "ConditionActive" } ] })", "has no targetObj"},
        {R"({ "name": "C", "components": [ { "type": "ConditionColliderEnable" } ] })", "has no 2D collider"},
        {R"({ "name": "C", "active": false, "components": [ { "type": "BoxCollider2D" }, { "type": "ConditionColliderEnable" } ] })",
         "has not started"},
    };
    for (const Case& c : cases) {
        root = load(R"({ "name": "Level", "components": [ { "type": "TriggerCollision", "conditionList": [ "#C" ],
                           "m_voidEvent": [ { "call": "#P:TriggerProbe.Hit" } ] } ],
                         "children": [ { "name": "P", "components": [ { "type": "TriggerProbe" } ] }, )" +
                    std::string(c.conditionObject) + "] }");
        engine().frame.run(0.02f);
        auto* trigger = find<TriggerCollision>(root, "");
        eng::LogCapture log(engine().log);
        trigger->OnTrigger();
        EXPECT_TRUE(log.contains("[error] TriggerCollision on Level: conditionList[0]")) << c.expect;
        EXPECT_TRUE(log.contains(c.expect)) << c.expect;
        EXPECT_TRUE(find<TriggerProbe>(root, "P")->hits.empty()) << c.expect;
        EXPECT_EQ(trigger->triggerCount, 0) << c.expect;
        resetEngine();
    }
}

TEST_F(TriggerBaseTest, AnEmptySlotInTheConditionListIsAnErrorAndTheNextAttemptTriesAgain) {
    root = load(R"({ "name": "Level", "components": [ { "type": "TriggerCollision", "conditionList": [ "#C", null ],
                       "m_voidEvent": [ { "call": "#P:TriggerProbe.Hit" } ] } ],
                     "children": [ { "name": "P", "components": [ { "type": "TriggerProbe" } ] },
                                   { "name": "C", "components": [ { "type": "ProbeCondition" } ] } ] })");
    auto* trigger = find<TriggerCollision>(root, "");
    eng::LogCapture log(engine().log);
    trigger->OnTrigger();
    EXPECT_TRUE(log.contains("conditionList[1] is empty"));
    EXPECT_EQ(trigger->triggerCount, 0);
    trigger->conditionList.pop_back();
    trigger->OnTrigger();
    EXPECT_EQ(find<TriggerProbe>(root, "P")->hits.size(), 1u);
}

}  // namespace
}  // namespace game::test
