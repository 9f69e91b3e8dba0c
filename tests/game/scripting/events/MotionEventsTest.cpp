#include <gtest/gtest.h>
#include "engine/host/EngineContext.h"

#include "engine/host/Frame.h"
#include "engine/io/Log.h"
#include "engine/reflect/Registry.h"
#include "engine/time/Scheduler.h"
#include "game/scripting/events/EventAddRotation.h"
#include "game/scripting/events/EventMoveAdd.h"
#include "game/scripting/events/EventTweenPosition.h"
#include "game/scripting/events/EventTweenRotation.h"
#include "game/scripting/events/EventTweenScale.h"
#include "tests/game/scripting/events/ScriptFixture.h"

namespace game::test {
namespace {

// Degrees in [0, 360).
float wrap(float degrees) {
    // fmod keeps the sign of its input: -90 stays -90 and needs a full turn added to become 270.
    float d = std::fmod(degrees, 360.0f);
    return d < 0 ? d + 360.0f : d;
}
// Angular distance, either way round.
float angleBetween(float a, float b) {
    const float d = wrap(a - b);
    // For 350 and 10 the wrapped difference is 340, and the shorter way round is 20.
    return std::min(d, 360.0f - d);
}

class MotionEventsTest : public ScriptFixture {
protected:
    // A "Block" to move, the component under test on "E" and a probe on "P".
    void build(const std::string& component, const std::string& blockPosition = "[0, 0]") {
        root = load(R"({ "name": "Level", "children": [
            { "name": "Block", "position": )" + blockPosition + R"( },
            { "name": "P", "components": [ { "type": "ScriptProbe" } ] },
            { "name": "E", "components": [ )" + component + R"( ] } ] })");
        block = &object(root, "Block")->transform();
        probe = find<ScriptProbe>(root, "P");
        engine().frame.run(0.02f);  // start hooks
    }
    float x() const { return block->localPosition().x; }
    eng::GameObject* root = nullptr;
    eng::Transform* block = nullptr;
    ScriptProbe* probe = nullptr;
};

// A bare JSON field without braces or a trailing comma, meant to be the last field of a component.
constexpr const char* kFinish = R"("m_FinishEvent": [ { "call": "#P:ScriptProbe.Mark", "arg": "finished" } ])";

std::string shuttle(bool loop, float forwardDelay) {
    // Describes a motion from x 0 to x 4 and back, one second each way, with 0.5 s of rest at the
    // far end. forwardDelay is the rest at the near end and matters when the motion loops.
    // std::to_string writes a plain decimal such as 1.000000, which JSON accepts.
    return R"({ "type": "EventTweenPosition", "targetObject": "#Block", "starPos": [0, 0, 0], "endPos": [4, 0, 0],
               "forwardTime": 1, "backwardTime": 1, "backwardDelay": 0.5, "forwardDelay": )" +
           std::to_string(forwardDelay) + R"(, "loop": )" + (loop ? "true" : "false") + ", " + kFinish + " }";
}

// --- level data names ----------------------------------------------------------------------------

TEST_F(MotionEventsTest, BothThereAndBackMotionsKeepEveryNameLevelDataUses) {
    // The names that one component type must offer beyond those both types share.
    struct Registered {
        const char* type;
        std::vector<const char*> fields;
        std::vector<const char*> operations;
    };
    // Level data finds fields and operations by these strings, so a renamed member would still
    // compile and fail only when a level is loaded. The odd spellings are part of the contract.
    const std::vector<const char*> shared{"targetObject", "forwardTime", "backwardTime", "forwardEase",
                                          "backwardEase", "loop",        "playOnStart",  "haveCallBack"};
    const std::vector<const char*> sharedOps{"Play", "PlayForward", "PlayBackward"};
    const Registered motions[] = {
        {"EventTweenPosition",
         {"starPos", "endPos", "playOnStartDelay", "forwardDelay", "backwardDelay", "m_FinishEvent"},
         {"Stop", "SetStartPos"}},
        {"EventTweenScale", {"starScale", "endScale"}, {}},
    };
    for (const Registered& m : motions) {
        const eng::TypeInfo* info = eng::Registry::process().find(m.type);
        ASSERT_NE(info, nullptr) << m.type;
        EXPECT_TRUE(info->create) << m.type;
        // The shared list and the type's own list are walked the same way, through pointers to
        // avoid copying them.
        for (const auto* names : {&shared, &m.fields})
            for (const char* f : *names) EXPECT_NE(info->field(f), nullptr) << m.type << "." << f;
        for (const auto* names : {&sharedOps, &m.operations})
            for (const char* o : *names) EXPECT_NE(info->operation(o), nullptr) << m.type << "." << o;
    }
    // Stop belongs to the position motion alone, so sharing code between the two types must not
    // make it appear on the scale motion.
    EXPECT_EQ(eng::Registry::process().find("EventTweenScale")->operation("Stop"), nullptr);
}

// A shared operation reached through level data runs on the motion it names.
TEST_F(MotionEventsTest, AnEventListPlaysAScaleMotionByItsOwnName) {
    root = load(R"({ "name": "Level", "children": [
        { "name": "Block" },
        { "name": "E", "components": [ { "type": "EventTweenScale", "targetObject": "#Block",
            "starScale": [1, 1, 1], "endScale": [3, 3, 1], "forwardTime": 0.5, "backwardTime": 0.5 } ] },
        { "name": "P", "components": [ { "type": "EventTweenPosition", "targetObject": "#Block",
            "endPos": [1, 0, 0], "forwardTime": 0.1, "backwardTime": 0.1,
            "m_FinishEvent": [ { "call": "#E:EventTweenScale.PlayForward" } ] } ] } ] })");
    engine().frame.run(0.02f);
    block = &object(root, "Block")->transform();
    find<EventTweenPosition>(root, "P")->Play();
    advance(0.2);  // there and back: its finish list plays the scale
    EXPECT_EQ(block->localScale().x, 1.0f);
    advance(0.5);
    EXPECT_NEAR(block->localScale().x, 3.0f, 1e-4f);
}

// --- EventTweenPosition -----------------------------------------------------------------------

TEST_F(MotionEventsTest, PlayGoesForwardRestsThenComesBackAndFinishesOnce) {
    build(shuttle(false, 0));
    auto* e = find<EventTweenPosition>(root, "E");
    const double t0 = engine().time.time();
    e->Play();
    struct Sample {
        double at;
        float x;
    };
    const Sample samples[] = {{0.5, 2}, {1.0, 4}, {1.4, 4}, {2.0, 2}, {2.5, 0}, {4.0, 0}};
    for (const Sample& s : samples) {
        advanceTo(t0 + s.at);
        EXPECT_NEAR(x(), s.x, 1e-3f) << "at " << s.at;
        if (s.at < 2.4) EXPECT_TRUE(probe->calls.empty()) << "at " << s.at;
    }
    ASSERT_EQ(probe->calls.size(), 1u);
    EXPECT_NEAR(probe->calls[0].at - t0, 2.5, 1e-3);
}

TEST_F(MotionEventsTest, LoopShuttlesForEverRestingAtBothEndsAndNeverFinishes) {
    build(shuttle(true, 1));
    auto* e = find<EventTweenPosition>(root, "E");
    const double t0 = engine().time.time();
    e->Play();
    // Forward 0-1, rest 0.5, back 1.5-2.5, rest 1, forward 3.5-4.5, rest, back 5-6, rest, forward 7-8:
    // each leg starts from a delayed call inside a frame, and none may drift from the timetable.
    struct Sample {
        double at;
        float x;
    };
    const Sample samples[] = {{1.25, 4}, {2.0, 2}, {3.0, 0}, {4.0, 2}, {4.75, 4},
                              {5.5, 2},  {6.5, 0}, {7.5, 2}, {8.25, 4}};
    for (const Sample& s : samples) {
        advanceTo(t0 + s.at);
        EXPECT_NEAR(x(), s.x, 1e-3f) << "at " << s.at;
    }
    EXPECT_TRUE(probe->calls.empty());
}

TEST_F(MotionEventsTest, TwoLegsFinishAfterBothLegsAndTheRestWhereverThePlayComesFrom) {
    // Forward 0.6 s, rest, back 0.4 s. Inside a frame the clock already reads the frame's end, so a
    // leg that counted that frame too would finish a frame early, once per leg started there.
    struct Case {
        const char* from;
        float backwardDelay;
        bool inFrame;  // played from a delayed call rather than between frames
    };
    const Case cases[] = {
        {"between frames, no rest", 0.0f, false},
        {"between frames, rest", 0.3f, false},
        {"a delayed call, no rest", 0.0f, true},
        {"a delayed call, rest", 0.3f, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.from);
        reset();
        build(R"({ "type": "EventTweenPosition", "targetObject": "#Block", "endPos": [4, 0, 0], "forwardTime": 0.6,
                   "backwardTime": 0.4, "backwardDelay": )" + std::to_string(c.backwardDelay) + ", " + kFinish + " }");
        auto* e = find<EventTweenPosition>(root, "E");
        double playedAt = -1;
        auto play = [&] {
            playedAt = engine().time.time();
            e->Play();
        };
        if (c.inFrame) (void)engine().scheduler.after(0.1f, play);
        else play();
        advance(2.0);
        ASSERT_GE(playedAt, 0.0);
        ASSERT_EQ(probe->calls.size(), 1u);
        EXPECT_NEAR(probe->calls[0].at - playedAt, 0.6 + c.backwardDelay + 0.4, 1e-3);
        EXPECT_NEAR(x(), 0, 1e-4f);
    }
}

TEST_F(MotionEventsTest, PlayDuringTheBackwardLegJumpsToTheStartAndRunsTheFinishListOfTheCutLeg) {
    build(shuttle(false, 0));
    auto* e = find<EventTweenPosition>(root, "E");
    const double t0 = engine().time.time();
    e->Play();
    advanceTo(t0 + 2.0);
    ASSERT_NEAR(x(), 2, 0.1f);
    e->Play();
    EXPECT_NEAR(x(), 0, 1e-4f);
    EXPECT_EQ(probe->calls.size(), 1u);  // completing the backward leg ran its step
    advanceTo(t0 + 2.5);
    EXPECT_NEAR(x(), 2, 0.05f);  // forward again from the start
}

TEST_F(MotionEventsTest, LoopInterruptedDuringTheBackwardLegPlaysForwardAgainAfterForwardDelay) {
    build(shuttle(true, 1));
    auto* e = find<EventTweenPosition>(root, "E");
    const double t0 = engine().time.time();
    e->Play();
    advanceTo(t0 + 2.0);
    e->Play();  // completes the backward leg: its step schedules one more play in 1 s
    advanceTo(t0 + 2.5);
    EXPECT_NEAR(x(), 2, 0.1f);
    advanceTo(t0 + 3.24);
    EXPECT_NEAR(x(), 1, 0.1f);  // the delayed play restarted the forward leg from the start
    EXPECT_TRUE(probe->calls.empty());
}

TEST_F(MotionEventsTest, PlayBackwardBeforeAnyPlayStartsFromWhereTheObjectIs) {
    build(shuttle(false, 0), "[2, 2]");
    auto* e = find<EventTweenPosition>(root, "E");
    const double t0 = engine().time.time();
    e->PlayBackward();
    advanceTo(t0 + 0.5);
    EXPECT_NEAR(block->localPosition().x, 1, 0.05f);
    EXPECT_NEAR(block->localPosition().y, 1, 0.05f);
    advanceTo(t0 + 1.5);
    EXPECT_EQ(probe->calls.size(), 1u);
}

TEST_F(MotionEventsTest, StopFreezesAndTheNextPlayStartsAfreshFromThere) {
    build(shuttle(true, 0));
    auto* e = find<EventTweenPosition>(root, "E");
    const double t0 = engine().time.time();
    e->Play();
    advanceTo(t0 + 0.5);
    e->Stop();
    advanceTo(t0 + 3.0);
    EXPECT_NEAR(x(), 2, 0.05f);
    e->Play();
    advance(0.5);
    EXPECT_NEAR(x(), 3, 0.05f);
}

TEST_F(MotionEventsTest, WithoutCallBackOnlyTheForwardLegRuns) {
    build(R"({ "type": "EventTweenPosition", "targetObject": "#Block", "endPos": [4, 0, 0], "forwardTime": 1,
               "backwardTime": 1, "haveCallBack": false, "loop": true, )" + std::string(kFinish) + " }");
    find<EventTweenPosition>(root, "E")->Play();
    // haveCallBack false removes everything after the forward leg: the way back, the finish list
    // and the repeat, even though loop is true. Four seconds would show any of them.
    advance(4.0);
    EXPECT_NEAR(x(), 4, 1e-3f);
    EXPECT_TRUE(probe->calls.empty());
}

TEST_F(MotionEventsTest, PlayOnStartWaitsItsDelayAndAMissingTargetIsAnError) {
    build(R"({ "type": "EventTweenPosition", "targetObject": "#Block", "endPos": [4, 0, 0], "forwardTime": 1,
               "playOnStart": true, "playOnStartDelay": 1, "haveCallBack": false })");
    advance(0.9);
    EXPECT_NEAR(x(), 0, 1e-4f);
    advance(0.6);
    EXPECT_NEAR(x(), 2, 0.1f);

    eng::LogCapture log(engine().log);
    eng::GameObject* o = world().createObject("Loose");
    o->AddComponent<EventTweenPosition>()->Play();
    EXPECT_TRUE(log.contains("[error] EventTweenPosition on Loose"));
}

// --- EventTweenScale --------------------------------------------------------------------------

TEST_F(MotionEventsTest, ScaleLoopPulsesWithoutPausesFromTheStart) {
    build(R"({ "type": "EventTweenScale", "targetObject": "#Block", "starScale": [1, 1, 1], "endScale": [3, 3, 1],
               "forwardTime": 0.5, "backwardTime": 0.5, "loop": true, "playOnStart": true })");
    const double t0 = engine().time.time();  // played in the first frame's start hooks, at that frame's clock
    struct Sample {
        double at;
        float s;
    };
    const Sample samples[] = {{0.5, 3}, {0.8, 1.8f}, {1.0, 1}, {1.3, 2.2f}, {1.5, 3}};
    for (const Sample& s : samples) {
        advanceTo(t0 + s.at);
        EXPECT_NEAR(block->localScale().x, s.s, 1e-3f) << "at " << s.at;
    }
}

// --- EventTweenRotation -----------------------------------------------------------------------

TEST_F(MotionEventsTest, SwingWithoutLoopTurnsForwardOnlyAndBackwardComesBackAgain) {
    root = load(R"({ "name": "Level", "children": [ { "name": "Gate", "components": [
        { "type": "EventTweenRotation", "fromV3": [0, 0, 90], "toV3": [0, 0, 0], "durTime": 1 } ] } ] })");
    engine().frame.run(0.02f);
    auto* gate = &object(root, "Gate")->transform();
    auto* e = find<EventTweenRotation>(root, "Gate");
    e->PlayForward();
    advance(1.5);
    EXPECT_NEAR(angleBetween(gate->localEulerAngles().z, 90), 0, 0.5f);
    advance(2.0);
    EXPECT_NEAR(angleBetween(gate->localEulerAngles().z, 90), 0, 0.5f);  // it stays

    e->PlayBackward();
    advance(1.0);
    EXPECT_NEAR(angleBetween(gate->localEulerAngles().z, 0), 0, 0.5f);
    advance(1.5);
    EXPECT_NEAR(angleBetween(gate->localEulerAngles().z, 90), 0, 0.5f);  // and back forward
}

TEST_F(MotionEventsTest, SwingWithLoopKeepsSwinging) {
    root = load(R"({ "name": "Level", "children": [ { "name": "Gate", "components": [
        { "type": "EventTweenRotation", "fromV3": [0, 0, 90], "toV3": [0, 0, 0], "durTime": 1, "isLoop": true,
          "playOnStart": true } ] } ] })");
    // No frame has run yet; the first one inside the loop below runs the start hooks and begins
    // the swing.
    auto* gate = &object(root, "Gate")->transform();
    // One turn lasts a second, so sampling once a second lands on the ends in alternation,
    // beginning with the forward end at 90.
    const float expected[] = {90, 0, 90, 0};
    for (float z : expected) {
        advance(1.0);
        // The angles are compared round the circle, since a gate close to 0 may read as just under
        // 360.
        EXPECT_NEAR(angleBetween(gate->localEulerAngles().z, z), 0, 1.0f);
    }
}

// --- EventMoveAdd -----------------------------------------------------------------------------

std::string mover(const std::string& extra = "") {
    // Puts a mover on "Lift" at x 1 with the probe beside it. Any extra text must end with a
    // comma, because the finish list is appended straight after it.
    return R"({ "name": "Level", "children": [ { "name": "P", "components": [ { "type": "ScriptProbe" } ] },
        { "name": "Lift", "position": [1, 0], "components": [ { "type": "EventMoveAdd", )" +
           extra + std::string(kFinish) + " } ] } ] }";
}

TEST_F(MotionEventsTest, MoveAddYRisesAtItsSpeedThenRunsTheFinishList) {
    root = load(mover(R"("speed": 4, )"));
    engine().frame.run(0.02f);
    auto* e = find<EventMoveAdd>(root, "Lift");
    auto* probe = find<ScriptProbe>(root, "P");
    auto& lift = object(root, "Lift")->transform();
    const double t0 = engine().time.time();
    e->MoveAddY(2);
    advanceTo(t0 + 0.25);
    EXPECT_NEAR(lift.position().y, 1, 0.05f);
    EXPECT_TRUE(probe->calls.empty());
    advanceTo(t0 + 0.6);
    EXPECT_NEAR(lift.position().y, 2, 1e-4f);
    EXPECT_NEAR(lift.position().x, 1, 1e-4f);
    ASSERT_EQ(probe->calls.size(), 1u);
    EXPECT_NEAR(probe->calls[0].at - t0, 0.5, 0.03);

    e->ResetMoveAdd();
    EXPECT_NEAR(lift.position().y, 0, 1e-4f);
}

TEST_F(MotionEventsTest, MovesAddUpStopKillsTheLatestAndCleanFinishEventSilencesLaterOnes) {
    root = load(mover(R"("speed": 1, "moveAdd": [1, 0, 0], )"));
    engine().frame.run(0.02f);
    auto* e = find<EventMoveAdd>(root, "Lift");
    auto* probe = find<ScriptProbe>(root, "P");
    auto& lift = object(root, "Lift")->transform();
    e->Play();
    advance(0.5);
    e->Play();  // a second move from x 1.5 to 2.5 beside the first
    advance(1.5);
    EXPECT_NEAR(lift.position().x, 2.5f, 0.05f);
    EXPECT_EQ(probe->calls.size(), 2u);

    e->Play();
    advance(0.5);
    e->Stop();
    advance(1.0);
    EXPECT_NEAR(lift.position().x, 3.0f, 0.05f);
    EXPECT_EQ(probe->calls.size(), 2u);  // a stopped move runs no finish list

    e->CleanFinishEvent();
    e->Play();
    advance(1.5);
    EXPECT_EQ(probe->calls.size(), 2u);
}

TEST_F(MotionEventsTest, MoveAddSpeedZeroNeverArrivesAndZeroOffsetFinishesAtOnce) {
    root = load(mover(R"("speed": 0, "moveAdd": [0, 3, 0], )"));
    engine().frame.run(0.02f);
    auto* e = find<EventMoveAdd>(root, "Lift");
    auto* probe = find<ScriptProbe>(root, "P");
    e->Play();
    advance(2.0);
    EXPECT_NEAR(object(root, "Lift")->transform().position().y, 0, 1e-4f);
    EXPECT_TRUE(probe->calls.empty());

    e->moveAdd = glm::vec3(0);
    e->Play();
    engine().frame.run(0.02f);
    EXPECT_EQ(probe->calls.size(), 1u);

    e->setEnabled(false);
    e->MoveAddX(5);
    advance(1.0);
    EXPECT_EQ(probe->calls.size(), 1u);
    EXPECT_NEAR(object(root, "Lift")->transform().position().x, 1, 1e-4f);
}

// --- EventAddRotation -------------------------------------------------------------------------

class AddRotationTest : public MotionEventsTest {
protected:
    // Loads a fresh level and points wheel at its target, so it must be called before z(). It does
    // not go through build, so block and probe stay null in these tests.
    EventAddRotation* turner() {
        root = load(R"({ "name": "Level", "children": [ { "name": "Wheel" },
            { "name": "E", "components": [ { "type": "EventAddRotation", "targetTsf": "#Wheel" } ] } ] })");
        wheel = &object(root, "Wheel")->transform();
        return find<EventAddRotation>(root, "E");
    }
    float z() const { return wheel->localEulerAngles().z; }
    eng::Transform* wheel = nullptr;
};

TEST_F(AddRotationTest, TurnsTheShortestWay) {
    struct Case {
        int angle;
        float end;
        bool negativeWay;  // half-way it sits on the far side of 0
    };
    const Case cases[] = {{90, 90, false}, {270, 270, true}, {-90, 270, true}, {360, 0, false}};
    for (const Case& c : cases) {
        EventAddRotation* e = turner();
        e->AddRotation(c.angle);
        advance(0.5);
        if (c.angle == 360) EXPECT_NEAR(angleBetween(z(), 0), 0, 1e-3f) << c.angle << " does not turn";
        else if (c.negativeWay) EXPECT_GT(wrap(z()), 270.0f) << c.angle;
        else EXPECT_LT(wrap(z()), 90.0f) << c.angle;
        advance(1.0);
        EXPECT_NEAR(angleBetween(z(), c.end), 0, 0.05f) << c.angle;
        engine().world.clear();
        engine().tweens.clear();
    }
}

TEST_F(AddRotationTest, SecondTurnHalfWayRestsNinetyPastWhereItFoundTheObject) {
    EventAddRotation* e = turner();
    e->AddRotation(90);
    advance(0.5);
    // The angle is read instead of assumed, so the test does not depend on how the turn is eased.
    const float atSecond = z();
    e->AddRotation(90);
    advance(2.0);
    // The second turn counts from where the wheel was, not from where the first would have ended.
    // If it was found at 45, it rests at 135 and not at 180.
    EXPECT_NEAR(angleBetween(z(), atSecond + 90), 0, 0.05f);
}

TEST_F(AddRotationTest, MissingTargetIsAnError) {
    eng::LogCapture log(engine().log);
    world().createObject("Loose")->AddComponent<EventAddRotation>()->AddRotation(90);
    EXPECT_TRUE(log.contains("[error] EventAddRotation on Loose"));
}

}  // namespace
}  // namespace game::test
