// The order of one frame: every phase starts in its place, and the work that belongs to a phase
// (a hook, a delayed call, a tween's end, a web answer, a routine waiting for the end of the frame,
// an object's removal) happens inside it, not in a neighbour's. The fixed step runs on game time.
#include <gtest/gtest.h>
#include "engine/host/EngineContext.h"

#include <algorithm>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/host/Frame.h"
#include "engine/io/Http.h"
#include "engine/time/Clock.h"
#include "engine/time/Scheduler.h"
#include "engine/tween/Tween.h"
#include "tests/engine/io/LocalHttpServer.h"
#include "tests/engine/ui/UIFixture.h"

namespace eng::test {
namespace {

using Log = std::vector<std::string>;

// Writes down its hooks; the first frame hook also destroys a doomed object and starts a routine
// that waits for the end of the frame.
struct HookRecorder : Component {
    Log* log = nullptr;
    GameObject* doomed = nullptr;
    void FixedUpdate() override { log->push_back("fixed hook"); }
    void Update() override {
        log->push_back("update hook");
        if (armed_) return;
        armed_ = true;
        if (doomed) GameObject::Destroy(doomed);
        StartCoroutine(waitForEnd());
    }
    void LateUpdate() override { log->push_back("late hook"); }

private:
    Routine waitForEnd() {
        co_await WaitEndOfFrame{};
        log->push_back("end-of-frame routine");
    }
    bool armed_ = false;
};

struct DestroyRecorder : Component {
    Log* log = nullptr;
    void OnDestroy() override { log->push_back("destroyed"); }
};

class FrameOrderTest : public UIFixture {
protected:
    void SetUp() override {
        UIFixture::SetUp();
        engine().frame.setPhaseObserver([this](FramePhase p) { events.push_back(std::string("phase ") + framePhaseName(p)); });
    }
    void TearDown() override {
        engine().frame.setPhaseObserver({});
        UIFixture::TearDown();
    }

    // The phase each recorded piece of work happened in: the last phase started before it.
    std::string phaseOf(const std::string& work) const {
        const auto at = std::find(events.begin(), events.end(), work);
        if (at == events.end()) return "never";
        for (auto it = std::make_reverse_iterator(at); it != events.rend(); ++it)
            if (it->rfind("phase ", 0) == 0) return it->substr(6);
        return "before any phase";
    }
    std::vector<std::string> phases() const {
        std::vector<std::string> out;
        for (const std::string& e : events)
            if (e.rfind("phase ", 0) == 0) out.push_back(e.substr(6));
        return out;
    }
    int count(const std::string& what) const { return int(std::count(events.begin(), events.end(), what)); }

    Log events;
};

TEST_F(FrameOrderTest, EveryPhaseRunsInOrderAndItsWorkHappensInsideIt) {
    // Input: a press on a widget, delivered by the UI in the input phase.
    GameObject* button = image("Button", {100, 100}, {50, 50});
    button->AddComponent<PointerRecorder>()->log = &events;
    // Hooks, a delayed call, a removal and an end-of-frame routine.
    GameObject* doomed = GameObject::Create(world(), "Doomed");
    doomed->AddComponent<DestroyRecorder>()->log = &events;
    auto* hooks = GameObject::Create(world(), "Hooks")->AddComponent<HookRecorder>();
    hooks->log = &events;
    hooks->doomed = doomed;
    hooks->Invoke("Call", 0.0f, [this] { events.push_back("delayed call"); });
    // A tween short enough to end in the first frame it runs.
    GameObject* moved = GameObject::Create(world(), "Moved");
    Tween::localMoveX(moved->transform(), 1.0f, 0.001f).onComplete([this] { events.push_back("tween end"); });
    // A web request; its answer is handed out by a frame's poll.
    LocalHttpServer server;
    engine().http.get(server.url("/"), [this](const HttpResponse&) { events.push_back("web answer"); }, 5);
    // A sound that ends during the frame: still playing when drawn, stopped by the end of the frame.
    engine().audio.open(true);
    auto* sound = GameObject::Create(world(), "Sound")->AddComponent<AudioSource>();
    sound->setClip(AudioClip::silence("blip", 0.01f));
    sound->Play();
    bool playingAtDraw = false;

    engine().input.injectPointerDown(0, pixel({100, 100}));
    // The request goes out and its answer comes back over a few frames; the test waits a moment
    // between them until it is handed out.
    for (int i = 0; i < 500 && count("web answer") == 0; ++i) {
        events.push_back("frame");
        engine().frame.run(Time::kFixedDeltaTime, [&] {
            events.push_back("draw");
            if (i == 0) playingAtDraw = sound->isPlaying();
        });
        if (count("web answer") == 0) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    ASSERT_EQ(count("web answer"), 1);

    // The first frame's phases, in order (one fixed step at a fixed-step frame time).
    const std::vector<std::string> expected{"input",      "fixed step", "update", "scheduled", "tweens", "late update",
                                            "draw",       "http",       "audio",  "end of frame", "deletions"};
    const std::vector<std::string> all = phases();
    ASSERT_GE(all.size(), expected.size());
    EXPECT_EQ(std::vector<std::string>(all.begin(), all.begin() + long(expected.size())), expected);

    EXPECT_EQ(phaseOf("Button:down"), "input");
    EXPECT_EQ(phaseOf("fixed hook"), "fixed step");
    EXPECT_EQ(phaseOf("update hook"), "update");
    EXPECT_EQ(phaseOf("delayed call"), "scheduled");
    EXPECT_EQ(phaseOf("tween end"), "tweens");
    EXPECT_EQ(phaseOf("late hook"), "late update");
    EXPECT_EQ(phaseOf("draw"), "draw");
    EXPECT_EQ(phaseOf("web answer"), "http");
    EXPECT_EQ(phaseOf("end-of-frame routine"), "end of frame");
    EXPECT_EQ(phaseOf("destroyed"), "deletions");
    // The sound's bookkeeping comes after the drawing and before the end of the first frame.
    EXPECT_TRUE(playingAtDraw);
    EXPECT_FALSE(sound->isPlaying());
    // Everything but the web answer (which may take a few frames) happened in the first frame.
    const auto secondFrame = std::find(std::next(std::find(events.begin(), events.end(), "frame")), events.end(), "frame");
    for (const char* work : {"Button:down", "fixed hook", "update hook", "delayed call", "tween end", "late hook",
                             "end-of-frame routine", "destroyed"})
        EXPECT_TRUE(std::find(events.begin(), events.end(), work) < secondFrame) << work << " came after the first frame";
}

struct FixedCounter : Component {
    int steps = 0;
    double lastGameTime = -1;
    void FixedUpdate() override {
        ++steps;
        lastGameTime = engine().time.time();
    }
};

TEST_F(FrameOrderTest, FixedStepsFollowScaledGameTime) {
    auto* counter = GameObject::Create(world(), "Counter")->AddComponent<FixedCounter>();
    struct Case {
        float timeScale;
        int frames;
        float frameSeconds;
        int expectedSteps;
    };
    // frames x frameSeconds x timeScale / fixed step (0.02 s).
    const Case cases[] = {
        {0.0f, 50, 0.02f, 0},   // stopped time: no fixed step at all, however long the frames
        {0.0f, 5, 0.5f, 0},     // not even after long stalls
        {0.5f, 40, 0.02f, 20},  // half speed: one step every second frame
        {1.0f, 10, 0.04f, 20},  // two steps in a long frame
        {2.0f, 10, 0.02f, 20},  // double speed: two steps per frame
    };
    for (const Case& c : cases) {
        engine().time.setTimeScale(c.timeScale);
        engine().frame.reset();
        counter->steps = 0;
        for (int i = 0; i < c.frames; ++i) engine().frame.run(c.frameSeconds);
        EXPECT_EQ(counter->steps, c.expectedSteps) << "time scale " << c.timeScale << ", " << c.frames << " frames of "
                                                   << c.frameSeconds << " s";
    }
}

TEST_F(FrameOrderTest, NoFixedStepPhaseStartsWhileTimeIsStopped) {
    engine().time.setTimeScale(0.0f);
    for (int i = 0; i < 20; ++i) engine().frame.run(0.1f);
    EXPECT_EQ(std::count(events.begin(), events.end(), "phase fixed step"), 0);
    EXPECT_EQ(std::count(events.begin(), events.end(), "phase update"), 20);
    EXPECT_EQ(engine().frame.lastFixedSteps(), 0);
}

}  // namespace
}  // namespace eng::test
