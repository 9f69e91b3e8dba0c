#include "engine/tween/Tween.h"
#include "engine/host/EngineContext.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

#include "engine/host/Frame.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/time/Clock.h"
#include "engine/time/Scheduler.h"
#include "engine/tween/Tweens.h"
#include "tests/engine/support/EngineFixture.h"

namespace {

using eng::Ease;
using eng::Frame;
using eng::LoopType;
using eng::Tween;
using eng::TweenRef;
using eng::Tweens;
using glm::vec3;

// Expected values follow from this length: 5 frames are 0.1 s and 50 frames are 1 s.
constexpr float kFrame = 0.02f;

// Holds a value for the getter/setter tweens, like a sprite's alpha.
class Fader : public eng::Component {
public:
    float alpha = 1.0f;
    glm::vec2 anchored{0.0f};
};

class TweenTest : public eng::test::EngineFixture {
protected:
    void reset() {
        resetEngine();
        engine().tweens.clear();
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) engine().frame.run(kFrame);
    }
    eng::Transform& object(const char* name = "Block", vec3 at = vec3(0)) {
        eng::GameObject* o = eng::GameObject::Create(world(), name);
        o->transform().setLocalPosition(at);
        return o->transform();
    }
};

TEST_F(TweenTest, PlaysByItselfOnGameTimeWithTheDefaultEasingAndEndsOnTime) {
    eng::Transform& t = object();
    TweenRef ref = Tween::localMove(t, vec3(10, 0, 0), 1.0f);
    EXPECT_TRUE(ref.isPlaying());
    EXPECT_EQ(t.localPosition().x, 0.0f);  // nothing moves before the frame's tween update
    frames(25);
    EXPECT_NEAR(t.localPosition().x, 7.5f, 1e-3f);  // OutQuad at half time
    EXPECT_NEAR(ref.elapsed(), 0.5f, 1e-4f);
    frames(24);
    EXPECT_TRUE(ref.isPlaying());
    EXPECT_LT(t.localPosition().x, 10.0f);
    frames(1);
    EXPECT_EQ(t.localPosition(), vec3(10, 0, 0));
    EXPECT_FALSE(ref.valid());  // not kept: discarded at its end
    EXPECT_EQ(engine().tweens.liveCount(), 0u);
}

TEST_F(TweenTest, EachPropertyReachesItsEndValue) {
    eng::Transform& parent = object("Parent", vec3(100, 0, 0));
    eng::Transform& a = object("A");
    // With false the local position stays at 0, which puts A at x = 100 in the world. Tween::move
    // aims at a world position, so the local x has to end at -95.
    a.setParent(&parent, false);
    eng::Transform& b = object("B", vec3(1, 2, 3));
    eng::Transform& c = object("C");
    Tween::move(a, vec3(5, 5, 0), 0.2f);
    Tween::localMoveX(b, -4.0f, 0.2f);
    Tween::localMoveY(b, 8.0f, 0.1f);  // shares the object with the x tween: each writes its axis
    // OutBack overshoots on the way, yet the last write must be the exact end value.
    Tween::localScale(c, vec3(2, 3, 1), 0.2f).setEase(Ease::OutBack);
    eng::Transform& d = object("D");
    Tween::localRotateQuaternion(d, eng::quatFromEuler(vec3(0, 0, 90)), 0.2f);
    // The y tween ends after five of these ten frames; its value has to stay while the x tween
    // goes on writing to the same position.
    frames(10);
    EXPECT_NEAR(glm::distance(a.position(), vec3(5, 5, 0)), 0.0f, 1e-4f);
    EXPECT_EQ(b.localPosition(), vec3(-4, 8, 3));
    EXPECT_EQ(c.localScale(), vec3(2, 3, 1));
    EXPECT_NEAR(d.localEulerAngles().z, 90.0f, 1e-3f);
}

TEST_F(TweenTest, RestartGoesBackToTheStartCapturedWhenItFirstStarted) {
    eng::Transform& t = object("Block", vec3(1, 0, 0));
    // Turning auto-kill off keeps the finished tween, so the handle stays valid and can restart
    // it.
    TweenRef ref = Tween::localMove(t, vec3(5, 0, 0), 0.2f).setAutoKill(false).setEase(Ease::Linear);
    frames(10);
    EXPECT_TRUE(ref.valid());
    EXPECT_FALSE(ref.isPlaying());
    EXPECT_TRUE(ref.isComplete());
    t.setLocalPosition(vec3(3, 0, 0));  // moved elsewhere after the end; the start stays 1

    // The start value is written during the call, before another frame runs.
    ref.restart();
    EXPECT_EQ(t.localPosition(), vec3(1, 0, 0));
    EXPECT_TRUE(ref.isPlaying());
    frames(5);
    EXPECT_NEAR(t.localPosition().x, 3.0f, 1e-4f);  // half way from 1 to 5
    ref.restart();  // mid-way as well
    EXPECT_EQ(t.localPosition(), vec3(1, 0, 0));
    frames(10);
    EXPECT_EQ(t.localPosition(), vec3(5, 0, 0));
}

TEST_F(TweenTest, DelayWaitsThenCapturesTheStartValue) {
    eng::Transform& t = object();
    TweenRef ref = Tween::localMove(t, vec3(0, 10, 0), 0.2f).setDelay(1.0f).setEase(Ease::Linear).setAutoKill(false);
    EXPECT_TRUE(ref.isPlaying());  // waiting counts as playing
    frames(25);
    t.setLocalPosition(vec3(0, 4, 0));  // still in the delay: the tween has not read the start yet
    // These bring the total to 50 frames, exactly the 1 s delay. The object has not moved and the
    // elapsed time, which leaves out the delay, is still 0.
    frames(25);
    EXPECT_EQ(t.localPosition(), vec3(0, 4, 0));
    EXPECT_EQ(ref.elapsed(), 0.0f);
    // Half of the 0.2 s: from 4 towards 10 gives 7.
    frames(5);
    EXPECT_NEAR(t.localPosition().y, 7.0f, 1e-3f);  // from 4, not from 0
    frames(5);
    // The start read after the first delay is kept, so the object returns to 4 and the value is
    // not read anew.
    ref.restart();
    EXPECT_EQ(t.localPosition(), vec3(0, 4, 0));
    // One frame short of the delay. Of the six that follow, the first ends it and the other five
    // bring the tween half way, to 7 again.
    frames(49);
    EXPECT_EQ(t.localPosition(), vec3(0, 4, 0));  // the delay runs again after a restart
    frames(6);
    EXPECT_NEAR(t.localPosition().y, 7.0f, 1e-2f);
}

TEST_F(TweenTest, CompleteJumpsToTheEndAndRunsTheCompletionStepOnce) {
    eng::Transform& t = object();
    int done = 0;
    vec3 seenAtCompletion(0);
    TweenRef ref = Tween::localMove(t, vec3(2, 0, 0), 1.0f).setAutoKill(false).onComplete([&] {
        ++done;
        seenAtCompletion = t.localPosition();
    });
    frames(3);
    // The end value and the completion step both happen inside this call; no frame is needed.
    ref.complete();
    EXPECT_EQ(done, 1);
    EXPECT_EQ(seenAtCompletion, vec3(2, 0, 0));  // the final value is written before the step
    EXPECT_FALSE(ref.isPlaying());
    ref.complete();  // already finished: nothing more
    // Longer than the whole duration, so a tween that was still running would reach its end and
    // count a second time.
    frames(60);
    EXPECT_EQ(done, 1);

    // Completing a tween that has not even started reads its start first.
    TweenRef fresh = Tween::localMove(t, vec3(7, 0, 0), 1.0f).onComplete([&] { ++done; });
    fresh.complete();
    EXPECT_EQ(t.localPosition(), vec3(7, 0, 0));
    EXPECT_EQ(done, 2);
    // In contrast to ref, this tween was not kept, so completing it discards it as well.
    EXPECT_FALSE(fresh.valid());
}

TEST_F(TweenTest, KillStopsWhereItIsWithoutTheCompletionStep) {
    eng::Transform& t = object();
    int done = 0;
    TweenRef ref = Tween::localMove(t, vec3(10, 0, 0), 1.0f).setEase(Ease::Linear).setAutoKill(false).onComplete([&] {
        ++done;
    });
    // 0.2 s of a linear move by 10 in 1 s leaves x at 2.
    frames(10);
    ref.kill();
    EXPECT_FALSE(ref.valid());
    EXPECT_NEAR(t.localPosition().x, 2.0f, 1e-4f);
    frames(100);
    EXPECT_NEAR(t.localPosition().x, 2.0f, 1e-4f);
    EXPECT_EQ(done, 0);
    ref.restart();  // a killed tween is gone for good
    frames(10);
    EXPECT_NEAR(t.localPosition().x, 2.0f, 1e-4f);

    TweenRef other = Tween::localMove(t, vec3(-1, 0, 0), 1.0f).onComplete([&] { ++done; });
    // With true, kill completes the tween first: the end value is written, the step runs, and then
    // the tween is gone.
    other.kill(true);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(t.localPosition(), vec3(-1, 0, 0));
    EXPECT_FALSE(other.valid());
}

TEST_F(TweenTest, StaleHandlesStayInvalidWhenTheirRecordIsReused) {
    eng::Transform& t = object();
    TweenRef old = Tween::localMove(t, vec3(1, 0, 0), 0.1f);
    old.kill();
    frames(1);  // recycles the record
    TweenRef fresh = Tween::localMove(t, vec3(2, 0, 0), 0.1f);
    EXPECT_FALSE(old.valid());
    EXPECT_TRUE(fresh.valid());
    // Commands through the outdated handle must do nothing. If a handle named just the record and
    // not which use of it, these two calls would end the fresh tween.
    old.kill();
    old.complete();
    EXPECT_TRUE(fresh.isPlaying());
    EXPECT_FALSE(TweenRef().valid());
}

TEST_F(TweenTest, TwoTweensOnOnePropertyBothRunAndTheNewerWritesLast) {
    eng::Transform& t = object();
    TweenRef older = Tween::localMoveX(t, 10.0f, 1.0f).setEase(Ease::Linear);
    // The older tween stands at 2.0 after these ten frames; its next write makes 2.2.
    frames(10);
    TweenRef newer = Tween::localMoveX(t, -10.0f, 0.4f).setEase(Ease::Linear);
    // Ten frames are half of the newer tween's 0.4 s: half way from 2.2 to -10 is -3.9.
    frames(10);
    EXPECT_TRUE(older.isPlaying());
    EXPECT_TRUE(newer.isPlaying());
    // The newer read its start (2.2) after the older had written this frame; it is half way to -10.
    EXPECT_NEAR(t.localPosition().x, -3.9f, 1e-3f);
    // The newer tween reaches its 0.4 s and is discarded, while the older one has been running for
    // 0.6 s.
    frames(10);
    EXPECT_FALSE(newer.valid());
    EXPECT_TRUE(older.isPlaying());
    // Frame 31 of the older tween: 0.62 s of a move by 10 in 1 s. It works from its own start and
    // takes no notice of what the newer one left behind.
    frames(1);
    EXPECT_NEAR(t.localPosition().x, 6.2f, 1e-3f);  // the older one carries on along its own way
    frames(20);
    EXPECT_EQ(t.localPosition().x, 10.0f);
}

TEST_F(TweenTest, TargetDestroyedMidTweenEndsQuietly) {
    eng::Transform& t = object();
    int done = 0;
    TweenRef kept = Tween::localMove(t, vec3(10, 0, 0), 1.0f).setAutoKill(false).onComplete([&] { ++done; });
    TweenRef plain = Tween::localScale(t, vec3(3), 1.0f).onComplete([&] { ++done; });
    frames(5);
    eng::GameObject::Destroy(&t.gameObject());
    frames(2);
    EXPECT_FALSE(kept.valid());
    EXPECT_FALSE(plain.valid());
    kept.restart();
    kept.complete();
    frames(60);
    EXPECT_EQ(done, 0);
    EXPECT_EQ(engine().tweens.liveCount(), 0u);

    // The same for a value behind a getter and a setter: the setter is not called again.
    eng::GameObject* holder = eng::GameObject::Create(world(), "Sprite");
    Fader* fader = holder->AddComponent<Fader>();
    int writes = 0;
    TweenRef fade = Tween::floatTo(eng::Handle<eng::Component>(fader), [fader] { return fader->alpha; },
                                   [fader, &writes](float a) {
                                       fader->alpha = a;
                                       ++writes;
                                   },
                                   0.0f, 1.0f);
    frames(3);
    EXPECT_EQ(writes, 3);
    const eng::Handle<eng::Component> gone(fader);
    eng::GameObject::Destroy(fader);
    frames(1);  // destruction takes effect at the end of this frame
    const int before = writes;
    frames(10);
    EXPECT_EQ(writes, before);
    EXPECT_FALSE(fade.valid());
    // An owner already gone makes no tween: its setter would write into a destroyed component.
    EXPECT_FALSE(Tween::floatTo(gone, [] { return 1.0f; }, [&](float) { ++writes; }, 0.0f, 1.0f).valid());
    frames(2);
    EXPECT_EQ(writes, before);
}

TEST_F(TweenTest, GameTimeTweensStandStillAtTimeScaleZeroWhileRealTimeOnesRun) {
    eng::Transform& level = object("Level");
    eng::GameObject* panel = eng::GameObject::Create(world(), "PausePanel");
    Fader* box = panel->AddComponent<Fader>();
    box->anchored = glm::vec2(0, 300);
    TweenRef door = Tween::localScaleX(level, 0.0f, 1.0f);
    TweenRef slide = Tween::vec2To(eng::Handle<eng::Component>(box), [box] { return box->anchored; },
                                   [box](glm::vec2 p) { box->anchored = p; }, glm::vec2(0, 0), 0.5f)
                         .setUpdate(true);
    engine().time.setTimeScale(0.0f);
    frames(10);
    EXPECT_EQ(level.localScale().x, 1.0f);
    EXPECT_TRUE(door.isPlaying());
    EXPECT_LT(box->anchored.y, 300.0f);
    frames(15);
    EXPECT_EQ(box->anchored, glm::vec2(0, 0));
    EXPECT_FALSE(slide.valid());
    engine().time.setTimeScale(1.0f);
    frames(50);
    EXPECT_EQ(level.localScale().x, 0.0f);
}

TEST_F(TweenTest, PauseHoldsTheTweenAndPlayResumesIt) {
    eng::Transform& t = object();
    TweenRef ref = Tween::localMoveX(t, 1.0f, 0.4f).setEase(Ease::Linear);
    frames(5);
    ref.pause();
    EXPECT_FALSE(ref.isPlaying());
    // These 0.4 s alone would finish the tween. It resumes from 0.25 and five more frames bring it
    // to 0.5, so the paused time is not counted.
    frames(20);
    EXPECT_NEAR(t.localPosition().x, 0.25f, 1e-4f);
    ref.playForward();
    frames(5);
    EXPECT_NEAR(t.localPosition().x, 0.5f, 1e-4f);
}

TEST_F(TweenTest, LoopsRestartYoyoAndIncremental) {
    struct Case {
        LoopType type;
        int loops;
        float atOneAndAHalf;  // x after 1.5 loops
        float atEnd;
    };
    // Yoyo goes back on its second loop, so two loops end at 0 and three end at 1. An incremental
    // loop begins where the last one ended: 1 + 0.5 at one and a half loops, and 3 at the end.
    const Case cases[] = {
        {LoopType::Restart, 2, 0.5f, 1.0f},
        {LoopType::Yoyo, 2, 0.5f, 0.0f},
        {LoopType::Yoyo, 3, 0.5f, 1.0f},
        {LoopType::Incremental, 3, 1.5f, 3.0f},
    };
    for (const Case& c : cases) {
        // Puts type and loop count into one number for the failure message, with the count as last
        // digit.
        SCOPED_TRACE(int(c.type) * 10 + c.loops);
        reset();
        eng::Transform& t = object();
        int done = 0;
        TweenRef ref = Tween::localMoveX(t, 1.0f, 0.2f).setEase(Ease::Linear).setLoops(c.loops, c.type).onComplete([&] {
            ++done;
        });
        // 0.3 s, one and a half loops of 0.2 s.
        frames(15);
        EXPECT_NEAR(t.localPosition().x, c.atOneAndAHalf, 1e-4f);
        EXPECT_EQ(ref.completedLoops(), 1);
        // One loop is ten frames, so this runs exactly the rest: 5 frames for two loops, 15 for
        // three.
        frames(10 * c.loops - 15);
        EXPECT_NEAR(t.localPosition().x, c.atEnd, 1e-5f);
        EXPECT_EQ(done, 1);
        EXPECT_FALSE(ref.valid());
    }
}

TEST_F(TweenTest, EndlessLoopsNeverFinish) {
    eng::Transform& t = object();
    int done = 0;
    TweenRef ref = Tween::localMoveY(t, 2.0f, 0.1f).setLoops(-1, LoopType::Yoyo).onComplete([&] { ++done; });
    // 10 s in loops of 0.1 s makes 100 finished loops, numbered 0 to 99.
    frames(500);
    EXPECT_TRUE(ref.isPlaying());
    EXPECT_EQ(done, 0);
    EXPECT_EQ(ref.completedLoops(), 100);
    frames(3);
    ref.complete();  // ends at the end of the loop it is in: loop 100 runs forward, to 2
    EXPECT_EQ(t.localPosition().y, 2.0f);
    EXPECT_EQ(done, 1);
}

TEST_F(TweenTest, RotationTakesTheShortestWayThroughZero) {
    eng::Transform& t = object();
    t.setLocalEulerAngles(vec3(0, 0, 350));
    Tween::localRotate(t, vec3(0, 0, 10), 0.4f).setEase(Ease::Linear);
    float farthest = 0;
    bool passedZero = false;
    for (int i = 0; i < 20; ++i) {
        frames(1);
        const float z = t.localEulerAngles().z;
        // Distance from angle 0 on the circle: 350 and 10 both give 10. The long way round would
        // pass 180 and break the limit of 10 checked below.
        const float fromZero = std::min(z, 360.0f - z);
        farthest = std::max(farthest, fromZero);
        // 20 degrees in 20 frames is one degree a frame, so one of the samples falls on zero
        // itself.
        passedZero = passedZero || fromZero < 1.0f;
    }
    EXPECT_LE(farthest, 10.0f + 1e-3f);
    EXPECT_TRUE(passedZero);
    EXPECT_NEAR(t.localEulerAngles().z, 10.0f, 1e-3f);
}

TEST_F(TweenTest, RotationBySeveralAnglesShortestOrAsWritten) {
    struct Case {
        float add;
        eng::RotateMode mode;
        float halfWay;  // z turned at half time
    };
    const Case cases[] = {
        {270.0f, eng::RotateMode::Fast, -45.0f},  // 270 is -90 the short way
        {360.0f, eng::RotateMode::Fast, 0.0f},    // no turn at all
        {360.0f, eng::RotateMode::FastBeyond360, 180.0f},
        {90.0f, eng::RotateMode::Fast, 45.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.add);
        reset();
        eng::Transform& t = object();
        t.setLocalEulerAngles(vec3(0, 0, 30));
        // The target is the start of 30 plus the turn. For 270 in Fast mode that is 300, which is
        // reached by turning back 90, so half time stands at -45.
        Tween::localRotate(t, vec3(0, 0, 30 + c.add), 0.4f, c.mode).setEase(Ease::Linear);
        frames(10);
        // std::fmod keeps the sign of its first argument, so 720 is added to keep that positive.
        // With z at 345: 345 - 30 + 720 = 1035, which leaves 315, the same as -45 + 360.
        const float turned = std::fmod(t.localEulerAngles().z - 30.0f + 720.0f, 360.0f);
        const float expected = std::fmod(c.halfWay + 360.0f, 360.0f);
        // Takes the shorter way round the circle, so 359.99 and 0 count as 0.01 apart and not as
        // almost a full turn.
        EXPECT_NEAR(std::min(std::abs(turned - expected), 360.0f - std::abs(turned - expected)), 0.0f, 1e-2f);
    }
}

TEST_F(TweenTest, ShakeIsDeterministicStaysWithinItsStrengthAndEachLoopEndsAtTheStart) {
    auto run = [this](std::vector<vec3>& path) {
        reset();
        eng::Transform& camera = object("Camera", vec3(1, 2, -10));
        TweenRef shake = Tween::shakePosition(camera, 0.1f, 0.75f, 16, 1.0f, false, false).setLoops(-1);
        for (int i = 0; i < 40; ++i) {
            frames(1);
            path.push_back(camera.localPosition());
        }
        EXPECT_TRUE(shake.isPlaying());
        return shake;
    };
    std::vector<vec3> first, second;
    run(first);
    run(second);
    EXPECT_EQ(first, second);

    bool moved = false;
    for (size_t i = 0; i < second.size(); ++i) {
        EXPECT_LE(glm::distance(glm::vec2(second[i]), glm::vec2(1, 2)), 0.75f + 1e-4f);
        EXPECT_EQ(second[i].z, -10.0f);  // a plane shake leaves depth alone
        moved = moved || glm::distance(second[i], vec3(1, 2, -10)) > 0.5f;
        if (i % 5 == 4) {  // end of a 0.1 s loop
            EXPECT_NEAR(glm::distance(second[i], vec3(1, 2, -10)), 0.0f, 1e-4f);
        }
    }
    EXPECT_TRUE(moved);

}

TEST_F(TweenTest, KillingAShakeLeavesTheObjectWhereItIsAndCompletingItPutsItBack) {
    eng::Transform& a = object("A", vec3(0));
    eng::Transform& b = object("B", vec3(0));
    TweenRef killed = Tween::shakePosition(a, 0.5f, vec3(1, 1, 0), 10, 90.0f).setLoops(-1);
    TweenRef completed = Tween::shakePosition(b, 0.5f, vec3(1, 1, 0), 10, 90.0f).setLoops(-1);
    // 0.14 s, inside the first loop of 0.5 s, so both objects are away from their start.
    frames(7);
    const vec3 where = a.localPosition();
    // Makes sure there is a visible offset; at the origin, staying put and going back could not be
    // told apart.
    EXPECT_GT(glm::length(where), 0.01f);
    killed.kill();
    frames(5);
    EXPECT_EQ(a.localPosition(), where);
    // Completing an endless tween takes it to the end of its current loop, and for a shake that is
    // the start position.
    completed.complete();
    EXPECT_EQ(b.localPosition(), vec3(0));
    EXPECT_FALSE(completed.valid());
}

TEST_F(TweenTest, ShakesWithDifferentSeedsTakeDifferentPaths) {
    eng::Transform& a = object("A");
    eng::Transform& b = object("B");
    Tween::shakePosition(a, 1.0f, 1.0f, 10).setSeed(1);
    Tween::shakePosition(b, 1.0f, 1.0f, 10).setSeed(2);
    frames(5);
    EXPECT_GT(glm::distance(a.localPosition(), b.localPosition()), 1e-3f);
    // Fifty frames in all, the full second, so both shakes have ended.
    frames(45);
    EXPECT_EQ(a.localPosition(), vec3(0));  // back where it started
    EXPECT_EQ(b.localPosition(), vec3(0));
}

TEST_F(TweenTest, CompletionStepsMayMakeAndKillTweens) {
    eng::Transform& t = object();
    eng::Transform& u = object("Other");
    TweenRef victim = Tween::localMoveX(u, 100.0f, 1.0f);
    // Declared before the tween whose step assigns it, because the lambda refers to it.
    TweenRef follower;
    // This step runs in the middle of the tween update, in the fifth frame, and changes the set of
    // tweens being updated: it kills one, adds one that is checked below, and then adds many.
    TweenRef first = Tween::localMoveX(t, 1.0f, 0.1f).onComplete([&] {
        victim.kill();
        follower = Tween::localMoveX(t, 0.0f, 0.1f).setEase(Ease::Linear);
        // Many more, to make the pool grow while it is being walked.
        for (int i = 0; i < 64; ++i) Tween::localMoveY(u, float(i), 0.5f);
    });
    frames(5);
    EXPECT_FALSE(first.valid());
    EXPECT_FALSE(victim.valid());
    ASSERT_TRUE(follower.isPlaying());
    EXPECT_EQ(follower.elapsed(), 0.0f);  // made during the tween update: starts with the next frame
    EXPECT_EQ(t.localPosition().x, 1.0f);
    // One frame of five on the way from 1 to 0 gives 0.8.
    frames(1);
    EXPECT_NEAR(t.localPosition().x, 0.8f, 1e-4f);
    frames(4);
    EXPECT_FALSE(follower.valid());
    EXPECT_EQ(t.localPosition().x, 0.0f);
}

TEST_F(TweenTest, ACompletionStepMayKillItsOwnKeptTweenOrReplaceItsStep) {
    eng::Transform& t = object();
    int first = 0, second = 0;
    TweenRef self;
    // The handle is declared first and assigned here, so by the time the step runs it names this
    // very tween.
    self = Tween::localMoveX(t, 1.0f, 0.1f).setAutoKill(false).onComplete([&] {
        ++first;
        self.kill();
    });
    TweenRef other;
    other = Tween::localMoveY(t, 1.0f, 0.1f).setAutoKill(false).onComplete([&] {
        ++first;
        // Replaces the step while that step is running. The running function must stay alive until
        // it returns, and the new one must not be overwritten afterwards.
        other.onComplete([&] { ++second; });
    });
    frames(5);
    EXPECT_FALSE(self.valid());
    // One count from each of the two steps.
    EXPECT_EQ(first, 2);
    other.restart();
    frames(5);
    EXPECT_EQ(first, 2);
    EXPECT_EQ(second, 1);  // the step set from inside the old one is the one that stays
}

TEST_F(TweenTest, AKeptTweenMayRestartItselfFromItsOwnCompletionStep) {
    eng::Transform& t = object();
    int legs = 0;
    TweenRef ref;
    ref = Tween::localMoveX(t, 1.0f, 0.1f).setAutoKill(false).setEase(Ease::Linear).onComplete([&] {
        // The first two completions restart the tween and the third lets it rest. Three legs take
        // about 15 frames; the 30 run below leave room to see that no fourth follows.
        if (++legs < 3) ref.restart();
    });
    frames(30);
    EXPECT_EQ(legs, 3);
    EXPECT_TRUE(ref.valid());
    EXPECT_TRUE(ref.isComplete());
    EXPECT_EQ(t.localPosition().x, 1.0f);
}

// Runs a step once, from its object's frame hook or fixed-step hook.
class HookStep : public eng::Component {
public:
    // An empty slot means there is nothing to do; a test fills one to have its step run at the
    // next matching hook.
    std::function<void()> onUpdate, onFixedUpdate;
    void Update() override { runOnce(onUpdate); }
    void FixedUpdate() override { runOnce(onFixedUpdate); }

private:
    static void runOnce(std::function<void()>& step) {
        if (!step) return;
        // The step is moved out and the slot emptied before the call, so the step may put a new
        // one into the slot without having it erased. The explicit null is needed because a
        // moved-from std::function has no specified content.
        std::function<void()> s = std::move(step);
        step = nullptr;
        s();
    }
};

TEST_F(TweenTest, ATweenCountsFromTheClockWhenItStartsWhereverInTheFrameThatIs) {
    // Each case starts a kept tween of 0.3 s, then restarts it the same way once it is over. Inside
    // a frame the clock already reads the frame's end: counting that frame too would end it early.
    using Arrange = std::function<void(HookStep&, const std::function<void()>& start)>;
    struct Case {
        const char* where;
        Arrange arrange;
    };
    const Case cases[] = {
        {"between frames", [](HookStep&, const std::function<void()>& start) { start(); }},
        {"in a frame hook", [](HookStep& hook, const std::function<void()>& start) { hook.onUpdate = start; }},
        {"in a fixed step", [](HookStep& hook, const std::function<void()>& start) { hook.onFixedUpdate = start; }},
        {"in a delayed call",
         [](HookStep& hook, const std::function<void()>& start) { (void)hook.engine().scheduler.after(0.1f, start); }},
        {"in a completion step",
         [](HookStep& hook, const std::function<void()>& start) {
             Tween::localMoveY(hook.transform(), 1.0f, 0.1f).onComplete(start);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        reset();
        eng::Transform& t = object();
        HookStep* hook = t.gameObject().AddComponent<HookStep>();
        frames(1);  // start hooks
        TweenRef ref;
        double startedAt = -1, endedAt = -1;
        const std::function<void()> start = [&] {
            startedAt = engine().time.time();
            if (ref) {
                ref.restart();
                return;
            }
            ref = Tween::localMoveX(t, 1.0f, 0.3f).setEase(Ease::Linear).setAutoKill(false).onComplete([&] {
                endedAt = engine().time.time();
            });
        };
        for (const char* round : {"made", "restarted"}) {
            SCOPED_TRACE(round);
            startedAt = endedAt = -1;
            c.arrange(*hook, start);
            frames(40);
            ASSERT_GE(startedAt, 0.0);
            ASSERT_GE(endedAt, 0.0);
            EXPECT_NEAR(endedAt - startedAt, 0.3, 1e-4);
            EXPECT_EQ(t.localPosition().x, 1.0f);
            t.setLocalPosition(vec3(0));
        }
    }
}

TEST_F(TweenTest, ADelayCountsFromTheClockWhenTheTweenIsMadeInsideAFrame) {
    eng::Transform& t = object();
    HookStep* hook = t.gameObject().AddComponent<HookStep>();
    frames(1);
    double madeAt = -1;
    hook->onUpdate = [&] {
        madeAt = engine().time.time();
        Tween::localMoveX(t, 1.0f, 0.2f).setEase(Ease::Linear).setDelay(0.1f);
    };
    frames(1);
    ASSERT_GE(madeAt, 0.0);
    const double at[] = {0.1, 0.2, 0.3};
    const float x[] = {0.0f, 0.5f, 1.0f};
    for (int i = 0; i < 3; ++i) {
        while (engine().time.time() + 1e-6 < madeAt + at[i]) engine().frame.run(kFrame);
        EXPECT_NEAR(t.localPosition().x, x[i], 1e-4f) << "at " << at[i];
    }
}

TEST_F(TweenTest, RelativeEndsAreOffsetsFromTheStart) {
    eng::Transform& t = object("Block", vec3(2, 3, 0));
    // The end is start plus offset: (2,3,0) + (0,2,0) = (2,5,0).
    TweenRef ref = Tween::localMove(t, vec3(0, 2, 0), 0.1f).setRelative().setAutoKill(false);
    frames(5);
    EXPECT_EQ(t.localPosition(), vec3(2, 5, 0));
    ref.restart();
    frames(5);
    EXPECT_EQ(t.localPosition(), vec3(2, 5, 0));  // the end was fixed at the first start
}

TEST_F(TweenTest, ZeroDurationEndsAtOnceAndEndlessDurationNeverMoves) {
    eng::Transform& t = object();
    int done = 0;
    Tween::localMove(t, vec3(4, 0, 0), 0.0f).onComplete([&] { ++done; });
    // Even a tween without duration takes effect in the next tween update, so one frame is run.
    frames(1);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(t.localPosition(), vec3(4, 0, 0));

    // A move by 2 at speed 0 lasts for ever; 0 by 0 is no move at all.
    TweenRef stuck = Tween::localMove(t, vec3(6, 0, 0), 2.0f / 0.0f).onComplete([&] { ++done; });
    // As floats, 2/0 is infinity and 0/0 is not a number. The first has to count as endless, the
    // second as finished at once.
    TweenRef nothing = Tween::localMoveY(t, 0.0f, 0.0f / 0.0f).onComplete([&] { ++done; });
    frames(100);
    EXPECT_TRUE(stuck.isPlaying());
    EXPECT_FALSE(nothing.valid());
    // The zero-length move and the 0/0 one; the endless tween adds nothing.
    EXPECT_EQ(done, 2);
    EXPECT_EQ(t.localPosition(), vec3(4, 0, 0));
}

TEST_F(TweenTest, ValuesBehindGettersAndSettersTween) {
    eng::GameObject* o = eng::GameObject::Create(world(), "Lock");
    Fader* f = o->AddComponent<Fader>();
    glm::vec4 colour(1, 1, 1, 1);
    Tween::floatTo(eng::Handle<eng::Component>(f), [f] { return f->alpha; }, [f](float a) { f->alpha = a; }, 0.0f, 0.5f)
        .setEase(Ease::Linear);
    Tween::colorTo(eng::Handle<eng::Component>(f), [&] { return colour; }, [&](glm::vec4 c) { colour = c; },
                   glm::vec4(1, 0, 0, 0.2f), 0.5f);
    frames(13);
    EXPECT_NEAR(f->alpha, 0.48f, 1e-4f);
    frames(12);
    EXPECT_EQ(f->alpha, 0.0f);
    EXPECT_EQ(colour, glm::vec4(1, 0, 0, 0.2f));

    // An empty owner: nothing to outlive, the tween simply runs.
    float volume = 0;
    Tween::floatTo(f->engine().tweens, [&] { return volume; }, [&](float v) { volume = v; }, 1.0f, 0.1f);
    frames(5);
    EXPECT_EQ(volume, 1.0f);
}

TEST_F(TweenTest, KillByTargetAndClearDiscardEverything) {
    eng::Transform& a = object("A");
    eng::Transform& b = object("B");
    TweenRef a1 = Tween::localMoveX(a, 1.0f, 1.0f);
    TweenRef a2 = Tween::localScale(a, vec3(2), 1.0f).setAutoKill(false);
    TweenRef b1 = Tween::localMoveX(b, 1.0f, 1.0f);
    EXPECT_EQ(engine().tweens.kill(a.gameObject()), 2);
    EXPECT_FALSE(a1.valid());
    EXPECT_FALSE(a2.valid());
    EXPECT_TRUE(b1.isPlaying());
    engine().tweens.clear();
    EXPECT_FALSE(b1.valid());
    EXPECT_EQ(engine().tweens.liveCount(), 0u);
}

TEST_F(TweenTest, SnappingRoundsPositionsToWholeUnits) {
    eng::Transform& t = object();
    Tween::localMove(t, vec3(10, 0, 0), 1.0f, true).setEase(Ease::Linear);
    // 0.24 s at 10 units a second gives 2.4 before rounding.
    frames(12);
    EXPECT_EQ(t.localPosition().x, 2.0f);  // 2.4 rounded
}

}  // namespace
