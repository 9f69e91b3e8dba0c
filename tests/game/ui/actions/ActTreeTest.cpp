#include <gtest/gtest.h>

#include <map>
#include <string>

#include "engine/host/EngineContext.h"
#include "engine/host/Frame.h"
#include "engine/io/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/time/Clock.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIImage.h"
#include "game/ui/actions/Act.h"
#include "game/ui/actions/UIAct.h"
#include "tests/engine/support/EngineFixture.h"

namespace game::test {
namespace {

// A scale action that notes the frame it started and finished on.
struct Span {
    int start = -1, end = -1, starts = 0, ends = 0;
};

class ActTreeTest : public eng::test::EngineFixture {
protected:
    void SetUp() override { log_ = std::make_unique<eng::LogCapture>(engine().log); }
    struct Probe : UIActScale {
        Probe(eng::RectTransform& rect, float duration, Span& span, const int& frame)
            : UIActScale(rect, 0.5f, 1.0f, duration), span_(span), frame_(frame) {}
        void Play() override {
            span_.start = frame_;
            ++span_.starts;
            UIActScale::Play();
        }
        void Finish() override {
            if (!m_finish) {
                span_.end = frame_;
                ++span_.ends;
            }
            UIActScale::Finish();
        }
        Span& span_;
        const int& frame_;
    };

    std::shared_ptr<Probe> probe(const std::string& name, float duration, float delay = 0.0f) {
        eng::GameObject* obj = world().createObject(name);
        auto* rect = obj->AddComponent<eng::RectTransform>();
        obj->AddComponent<eng::UIImage>();
        auto p = std::make_shared<Probe>(*rect, duration, spans[name], frameNo);
        p->SetDely(delay);
        return p;
    }
    // Frames of 20 ms; frameNo counts the frames run so far (the one running reads its number).
    void frames(int n) {
        for (int i = 0; i < n; ++i) {
            ++frameNo;
            engine().frame.run(0.02f);
        }
    }
    int frameNo = 0;
    std::map<std::string, Span> spans;
    std::unique_ptr<eng::LogCapture> log_;
};

TEST_F(ActTreeTest, NestedSerialAndParallelTreeStartsAndEndsEachActionOnItsFrame) {
    // serial: A (0.1 s); parallel after 0.04 s {B 0.2 s, C 0.06 s after 0.1 s}; D (0.1 s)
    auto tree = std::make_shared<ActSerial>(engine());
    auto par = std::make_shared<ActParallel>(engine());
    par->SetDely(0.04f);
    auto a = probe("A", 0.1f), b = probe("B", 0.2f), c = probe("C", 0.06f, 0.1f), d = probe("D", 0.1f);
    par->AddChildAct(b);
    par->AddChildAct(c);
    tree->AddChildAct(a);
    tree->AddChildAct(par);
    tree->AddChildAct(d);
    int treeEnds = 0, treeEndFrame = -1;
    tree->SetFinishCallBack([&](Act&) { ++treeEnds; treeEndFrame = frameNo; });

    tree->BeginPlay();
    frames(60);
    // Every start waits for the next frame's timers (a timer set during a frame runs on a later
    // one) and every tween advances from the frame after it was made: A starts on frame 2 (the
    // tree's own start on frame 1) and its five 20 ms steps end it on frame 7; the parallel list
    // waits 40 ms (frame 9), B starts a frame later and runs ten frames; C waits 100 ms from the
    // list's start and runs three; D follows the later of the two.
    const std::map<std::string, std::pair<int, int>> expected = {
        {"A", {2, 7}}, {"B", {10, 20}}, {"C", {14, 17}}, {"D", {21, 26}}};
    for (const auto& [name, span] : expected) {
        EXPECT_EQ(spans[name].start, span.first) << name;
        EXPECT_EQ(spans[name].end, span.second) << name;
        EXPECT_EQ(spans[name].starts, 1) << name;
        EXPECT_EQ(spans[name].ends, 1) << name;
    }
    EXPECT_EQ(treeEnds, 1);
    EXPECT_EQ(treeEndFrame, 26);
    EXPECT_FALSE(tree->playing());
    EXPECT_TRUE(tree->finished());

    // Played again, the whole tree runs again with the same timing.
    for (auto& [name, s] : spans) s = Span{};  // the probes hold these entries
    const int base = frameNo;
    tree->BeginPlay();
    frames(30);
    for (const auto& [name, span] : expected) {
        EXPECT_EQ(spans[name].start - base, span.first) << name;
        EXPECT_EQ(spans[name].end - base, span.second) << name;
    }
    EXPECT_EQ(treeEnds, 2);
}

TEST_F(ActTreeTest, SerialOfThreeHalfSecondActionsFinishesOnceAfterAboutOneAndAHalfSeconds) {
    auto serial = std::make_shared<ActSerial>(engine());
    for (const char* name : {"A", "B", "C"}) serial->AddChildAct(probe(name, 0.5f));
    int ends = 0;
    serial->SetFinishCallBack([&](Act&) { ++ends; });
    serial->Play();
    frames(77);  // 1.5 s and one start frame per child
    EXPECT_EQ(ends, 0);
    frames(1);
    EXPECT_EQ(ends, 1);
    frames(50);
    EXPECT_EQ(ends, 1);
}

// A tree on real time plays while game time stands (the boxes that stop the game use one); on
// game time the same tree waits.
TEST_F(ActTreeTest, ARealTimeTreePlaysWhileTheTimeScaleIsZeroAndItsLaterChildrenToo) {
    for (bool realTime : {true, false}) {
        SCOPED_TRACE(realTime ? "real time" : "game time");
        spans.clear();
        auto serial = std::make_shared<ActSerial>(engine());
        serial->AddChildAct(probe("A", 0.1f, 0.04f));
        serial->SetRealTime(realTime);
        auto inner = std::make_shared<ActParallel>(engine());
        serial->AddChildAct(inner);  // added after the switch: follows it
        inner->AddChildAct(probe("B", 0.1f));
        int ends = 0;
        serial->SetFinishCallBack([&](Act&) { ++ends; });
        engine().time.setTimeScale(0.0f);
        serial->Play();
        frames(30);
        EXPECT_EQ(ends, realTime ? 1 : 0);
        EXPECT_EQ(spans["B"].ends, realTime ? 1 : 0);
        EXPECT_EQ(inner->realTime(), realTime);
        serial->Stop();
        engine().time.setTimeScale(1.0f);
    }
}

TEST_F(ActTreeTest, ParallelFinishesOnceWhenTheLastChildReportsAndAgainWhenReplayed) {
    auto par = std::make_shared<ActParallel>(engine());
    par->AddChildAct(probe("A", 0.1f));
    par->AddChildAct(probe("B", 0.3f));
    par->AddChildAct(probe("C", 0.2f));
    int ends = 0;
    par->SetFinishCallBack([&](Act&) { ++ends; });
    par->Play();
    frames(30);
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(spans["B"].end, 16);  // the longest: started on frame 1, fifteen steps
    EXPECT_EQ(spans["A"].end, 6);
    par->Play();
    frames(30);
    EXPECT_EQ(ends, 2);
    // Playing a list that plays is refused.
    par->Play();
    par->Play();
    EXPECT_TRUE(log_->contains("[error] 行为正在播放中"));
}

TEST_F(ActTreeTest, StoppingASerialListStopsTheCurrentAndLaterChildrenWithoutReporting) {
    auto serial = std::make_shared<ActSerial>(engine());
    auto a = probe("A", 0.1f), b = probe("B", 0.4f), c = probe("C", 0.1f);
    serial->AddChildAct(a);
    serial->AddChildAct(b);
    serial->AddChildAct(c);
    int ends = 0;
    serial->SetFinishCallBack([&](Act&) { ++ends; });
    serial->Play();
    frames(10);  // A done, B halfway
    ASSERT_EQ(spans["A"].ends, 1);
    ASSERT_EQ(spans["B"].starts, 1);
    const float scaleAtStop = b->rectTransform()->transform().localScale().x;
    serial->Stop();
    frames(60);
    EXPECT_EQ(ends, 0);
    EXPECT_EQ(spans["B"].ends, 0);
    EXPECT_EQ(spans["C"].starts, 0);
    EXPECT_EQ(b->rectTransform()->transform().localScale().x, scaleAtStop);  // its tween is off
    EXPECT_FALSE(serial->playing());
    EXPECT_TRUE(serial->IsAllFinish());

    // A child whose start is still pending is cancelled too.
    auto late = std::make_shared<ActSerial>(engine());
    auto e = probe("E", 0.1f, 0.5f);
    late->AddChildAct(e);
    late->Play();
    EXPECT_TRUE(e->pending());
    late->Stop();
    frames(60);
    EXPECT_EQ(spans["E"].starts, 0);
}

TEST_F(ActTreeTest, ChildrenChangeOnlyWhileTheListIsNotPlaying) {
    struct Case {
        const char* what;
        std::function<void(ActSerial&, const ActPtr&)> call;
        const char* error;
    };
    const std::vector<ActPtr> none_;
    const Case cases[] = {
        {"add while playing", [](ActSerial& s, const ActPtr& x) { s.AddChildAct(x); }, "行为正在播放中，不能新增子节点"},
        {"add list while playing",
         [](ActSerial& s, const ActPtr& x) { std::vector<ActPtr> l{x}; s.AddChildAct(&l); },
         "行为正在播放中，不能新增子节点列表"},
        {"remove while playing", [](ActSerial& s, const ActPtr&) { s.RemoveChildAct(s.children()[0]); },
         "行为正在播放，不能移除子节点"},
        {"remove list while playing",
         [](ActSerial& s, const ActPtr&) { std::vector<ActPtr> l{s.children()[0]}; s.RemoveChildAct(&l); },
         "行为正在播放中，不能移除子节点列表"},
    };
    for (const Case& c : cases) {
        log_->clear();
        ActSerial serial(engine());
        serial.AddChildAct(probe("A", 0.5f));
        serial.Play();
        c.call(serial, probe("X", 0.1f));
        EXPECT_TRUE(log_->contains(std::string("[error] ") + c.error)) << c.what;
        EXPECT_EQ(serial.children().size(), 1u) << c.what;
        serial.Stop();
    }
    // Misuse with nothing to add or remove.
    ActSerial serial(engine());
    log_->clear();
    serial.AddChildAct(ActPtr{});
    EXPECT_TRUE(log_->contains("[error] 行为节点为空"));
    serial.AddChildAct(static_cast<const std::vector<ActPtr>*>(nullptr));
    EXPECT_TRUE(log_->contains("[error] 行为节点列表为空"));
    serial.RemoveChildAct(ActPtr{});
    EXPECT_TRUE(log_->contains("[error] 要移除的子节点为null"));
    // The same child twice is kept once; a removed child is gone.
    auto a = probe("A", 0.1f);
    serial.AddChildAct(a);
    serial.AddChildAct(a);
    EXPECT_EQ(serial.children().size(), 1u);
    serial.RemoveChildAct(a);
    EXPECT_TRUE(serial.children().empty());
}

TEST_F(ActTreeTest, EmptyListsSerialReportsAtOnceParallelNever) {
    ActSerial serial(engine());
    int serialEnds = 0;
    serial.SetFinishCallBack([&](Act&) { ++serialEnds; });
    serial.Play();
    EXPECT_EQ(serialEnds, 1);
    // Not left "playing": children can be added and it can be played again.
    serial.AddChildAct(probe("A", 0.1f));
    EXPECT_EQ(serial.children().size(), 1u);

    ActParallel par(engine());
    int parEnds = 0;
    par.SetFinishCallBack([&](Act&) { ++parEnds; });
    par.Play();
    EXPECT_TRUE(log_->contains("[error] 该行为没有子行为节点"));
    frames(20);
    EXPECT_EQ(parEnds, 0);
}

TEST_F(ActTreeTest, ReleasedActionForgetsItsCallbackDelayAndElement) {
    auto a = probe("A", 0.1f, 0.3f);
    int ends = 0;
    a->SetFinishCallBack([&](Act&) { ++ends; });
    a->BeginPlay();
    a->Release();
    EXPECT_TRUE(a->released());
    EXPECT_EQ(a->delay(), 0.0f);
    EXPECT_FALSE(a->finishCallBack());
    EXPECT_EQ(a->rectTransform(), nullptr);
    frames(40);
    EXPECT_EQ(spans["A"].starts, 0);  // the pending start went with the timer
    EXPECT_EQ(ends, 0);

    // A released list releases its children and lets go of them.
    ActParallel par(engine());
    auto b = probe("B", 0.1f, 0.2f);
    par.AddChildAct(b);
    par.Release();
    EXPECT_TRUE(b->released());
    EXPECT_TRUE(par.children().empty());
}

TEST_F(ActTreeTest, ColourAndPositionActionsReachTheirEndValues) {
    eng::GameObject* obj = world().createObject("Img");
    auto* rect = obj->AddComponent<eng::RectTransform>();
    auto* image = obj->AddComponent<eng::UIImage>();
    ActParallel par(engine());
    auto colour = std::make_shared<UIActColor>(*rect, glm::vec4(1, 0, 0, 1), glm::vec4(0, 0, 1, 0.5f), 0.2f);
    auto move = std::make_shared<UIActPosition>(*rect, glm::vec3(0, 0, 0), glm::vec3(100, -50, 2), 0.2f);
    move->SetEaseType(eng::Ease::Linear);
    par.AddChildAct(colour);
    par.AddChildAct(move);
    bool done = false;
    par.SetFinishCallBack([&](Act&) { done = true; });
    par.Play();
    frames(6);  // started on frame 1, halfway after frame 6
    EXPECT_NEAR(rect->anchoredPosition.x, 50.0f, 1e-3f);
    frames(6);
    EXPECT_TRUE(done);
    EXPECT_EQ(image->color, glm::vec4(0, 0, 1, 0.5f));
    EXPECT_EQ(rect->anchoredPosition, glm::vec2(100, -50));
    EXPECT_FLOAT_EQ(rect->transform().localPosition().z, 2.0f);
}

}  // namespace
}  // namespace game::test
