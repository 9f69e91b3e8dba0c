#include "engine/host/Frame.h"

#include "engine/host/EngineContext.h"

#include "engine/input/Gesture.h"
#include "engine/input/Input.h"
#include "engine/ui/UISystem.h"
#include "engine/audio/AudioSystem.h"
#include "engine/io/Http.h"
#include "engine/physics/Physics2D.h"
#include "engine/scene/World.h"
#include "engine/time/Clock.h"
#include "engine/time/Scheduler.h"
#include "engine/tween/Tweens.h"

namespace eng {

namespace {
constexpr int kMaxFixedStepsPerFrame = 8;  // a long stall must not snowball into more stalls
}  // namespace

void Frame::run(float realSeconds, const std::function<void()>& draw) {
    EngineContext& engine = engine_;
    double& fixedRemainder = fixedRemainder_;
    int& fixedSteps = fixedSteps_;
    World& world = engine.world;
    const auto phase = [this](FramePhase p) {
        if (observer_) observer_(p);
    };
    engine.time.beginFrame(realSeconds);

    // 1. Input: this frame's keys, pointers and touches.
    phase(FramePhase::Input);
    engine.input.beginFrame(); engine.ui.update(); engine.gestures.update();

    // 2. Fixed steps on game time: fixed hooks, physics, contact reports. None at time scale 0.
    world.runStarts();
    fixedRemainder += engine.time.deltaTime();
    fixedSteps = 0;
    while (fixedRemainder + 1e-7 >= Time::kFixedDeltaTime && fixedSteps < kMaxFixedStepsPerFrame) {
        phase(FramePhase::FixedStep);
        engine.time.setInFixedStep(true);
        world.runFixedUpdate();
        engine.physics.step(Time::kFixedDeltaTime);
        engine.physics.dispatchContacts();
        engine.time.setInFixedStep(false);
        fixedRemainder -= Time::kFixedDeltaTime;
        ++fixedSteps;
    }
    if (fixedSteps == kMaxFixedStepsPerFrame) fixedRemainder = 0.0;

    // 3. Frame hooks.
    phase(FramePhase::Update);
    world.runStarts();
    world.runUpdate();

    // 4. Delayed calls, timers and routines waiting on time or the next frame.
    phase(FramePhase::Scheduled);
    engine.scheduler.update();

    // 5. Tweens, on game time or real time.
    phase(FramePhase::Tweens);
    engine.tweens.update();

    // 6. Late hooks.
    phase(FramePhase::LateUpdate);
    world.runLateUpdate();

    // 7. Drawing, then web answers and sound bookkeeping.
    phase(FramePhase::Draw);
    if (draw) draw();
    phase(FramePhase::Http);
    engine.http.poll();
    phase(FramePhase::Audio);
    engine.audio.update();

    // 8. Routines waiting for the end of the frame.
    phase(FramePhase::EndOfFrame);
    engine.scheduler.endOfFrame();

    // 9. What was destroyed this frame goes.
    phase(FramePhase::Deletions);
    world.flushDestroyed();
}

void Frame::reset() {
    fixedRemainder_ = 0.0;
    fixedSteps_ = 0;
}

void Frame::setPhaseObserver(std::function<void(FramePhase)> observer) { observer_ = std::move(observer); }

const char* framePhaseName(FramePhase phase) {
    switch (phase) {
        case FramePhase::Input: return "input";
        case FramePhase::FixedStep: return "fixed step";
        case FramePhase::Update: return "update";
        case FramePhase::Scheduled: return "scheduled";
        case FramePhase::Tweens: return "tweens";
        case FramePhase::LateUpdate: return "late update";
        case FramePhase::Draw: return "draw";
        case FramePhase::Http: return "http";
        case FramePhase::Audio: return "audio";
        case FramePhase::EndOfFrame: return "end of frame";
        case FramePhase::Deletions: return "deletions";
    }
    return "?";
}

}  // namespace eng
