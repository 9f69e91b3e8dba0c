// Tap and long-press recognisers and the drag facility, on pretend colliders.
#include <gtest/gtest.h>
#include "engine/host/EngineContext.h"

#include "engine/host/Frame.h"
#include "engine/input/DragFacility.h"
#include "engine/input/LongPressGesture.h"
#include "engine/input/TapGesture.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/Camera.h"
#include "tests/engine/input/PointerFixture.h"

namespace eng {
namespace {

class GestureTest : public test::PointerFixture {
protected:
    // Records every state a gesture reports.
    template <class G>
    std::shared_ptr<G> watch(std::shared_ptr<G> g) {
        g->onStateChanged([this](Gesture&, GestureState s) { states.push_back(s); });
        engine().gestures.add(g);
        return g;
    }
    int count(GestureState s) const { return int(std::count(states.begin(), states.end(), s)); }
    std::vector<GestureState> states;
};

TEST_F(GestureTest, TapIsReleaseWithinTheTimeLimitWithoutMovingFar) {
    struct Case {
        const char* what;
        int heldFrames;  // of 0.01 s
        float movedPixels;
        bool taps;
    };
    const float unit = engine().gestures.pixelsPerDistanceUnit();
    const Case cases[] = {
        {"quick tap", 1, 0, true},
        {"held 0.39 s", 39, 0, true},
        {"held 0.41 s", 41, 0, false},
        {"moved a little", 5, 0.2f * unit, true},
        {"moved too far", 5, 0.35f * unit, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        resetEngine();
        resetInput();
        states.clear();
        GameObject* box = worldObject("Box", {900, 500}, {1100, 700});
        auto tapGesture = watch(std::make_shared<TapGesture>(box));
        engine().input.injectPointerDown(0, {950, 600});
        frames(c.heldFrames);
        if (c.movedPixels > 0) engine().input.injectPointerMove(0, {950 + c.movedPixels, 600});
        engine().input.injectPointerUp(0, {950 + c.movedPixels, 600});
        frame();
        EXPECT_EQ(count(GestureState::Ended), c.taps ? 1 : 0);
        EXPECT_EQ(count(GestureState::Failed), c.taps ? 0 : 1);
        EXPECT_EQ(tapGesture->state(), GestureState::Idle) << "ready for the next tap";
    }
}

TEST_F(GestureTest, TapCountsOnlyOnItsOwnObjectOrItsChildren) {
    GameObject* box = worldObject("Box", {0, 0}, {100, 100});
    GameObject* other = worldObject("Other", {200, 0}, {300, 100});
    GameObject* part = GameObject::Create("Part", box->transform());
    worldObject("PartCollider", {400, 0}, {500, 100})->transform().setParent(&part->transform());
    watch(std::make_shared<TapGesture>(box));
    tap({250, 50});
    tap({700, 700});
    EXPECT_TRUE(states.empty()) << "taps elsewhere are not this gesture's";
    tap({450, 50});
    EXPECT_EQ(count(GestureState::Ended), 1) << "a collider on a child counts";
    (void)other;
}

// The pretend query returns hits in creation order, so Background comes before the box at (50,
// 50). A gesture that looked only at the first hit would miss its target.
TEST_F(GestureTest, TapSeesItsObjectUnderAnotherCollider) {
    worldObject("Background", {0, 0}, {1920, 1080});
    GameObject* box = worldObject("Box", {0, 0}, {100, 100});
    watch(std::make_shared<TapGesture>(box));
    tap({50, 50});
    EXPECT_EQ(count(GestureState::Ended), 1);
}

TEST_F(GestureTest, InactiveOrDestroyedTargetAndRemovedGestureHearNothing) {
    GameObject* box = worldObject("Box", {0, 0}, {100, 100});
    auto g = watch(std::make_shared<TapGesture>(box));
    box->SetActive(false);
    tap({50, 50});
    EXPECT_TRUE(states.empty());
    box->SetActive(true);
    engine().input.injectPointerDown(0, {50, 50});
    frame();
    engine().gestures.remove(g.get());
    EXPECT_FALSE(engine().gestures.contains(g.get()));
    engine().input.injectPointerUp(0, {50, 50});
    frame();
    EXPECT_EQ(states, std::vector<GestureState>{GestureState::Possible}) << "removal is silent";
    GameObject::Destroy(box);
    frame();
    engine().gestures.add(g);
    tap({50, 50});
    EXPECT_EQ(count(GestureState::Ended), 0);
}

TEST_F(GestureTest, GestureRemovingItselfFromItsCallbackIsSafe) {
    GameObject* box = worldObject("Box", {0, 0}, {100, 100});
    auto g = std::make_shared<TapGesture>(box);
    int calls = 0;
    g->onStateChanged([&](Gesture& self, GestureState s) {
        ++calls;
        if (s == GestureState::Ended) engine().gestures.remove(&self);
    });
    engine().gestures.add(g);
    tap({50, 50});
    tap({50, 50});
    EXPECT_EQ(calls, 2) << "Possible and Ended of the first tap only";
    EXPECT_EQ(engine().gestures.count(), 0u);
}

TEST_F(GestureTest, LongPressBeginsAfterTheHoldExecutesOnMovesAndEndsOnRelease) {
    auto g = std::make_shared<LongPressGesture>();
    g->minimumHold = 0.01f;
    watch(g);
    engine().input.injectPointerDown(0, {300, 300});
    frame();
    EXPECT_EQ(g->state(), GestureState::Possible);
    frame();
    EXPECT_EQ(g->state(), GestureState::Began);
    engine().input.injectPointerMove(0, {340, 300});
    frame();
    engine().input.injectPointerMove(0, {380, 300});
    frame();
    EXPECT_EQ(count(GestureState::Changed), 2) << "every move reports again";
    EXPECT_EQ(g->focusPoint(), glm::vec2(380, 300));
    engine().input.injectPointerUp(0, {380, 300});
    frame();
    EXPECT_EQ(count(GestureState::Ended), 1);
}

TEST_F(GestureTest, LongPressReleasedBeforeTheHoldFails) {
    auto g = std::make_shared<LongPressGesture>();
    g->minimumHold = 0.5f;
    watch(g);
    // tap() holds for one frame of 0.01 s, far short of 0.5 s, so the gesture fails without ever
    // beginning.
    tap({300, 300});
    EXPECT_EQ(count(GestureState::Began), 0);
    EXPECT_EQ(count(GestureState::Failed), 1);
}

class DragFacilityTest : public test::PointerFixture {};

TEST_F(DragFacilityTest, ObjectFollowsThePointerKeepingWhereItWasGrabbed) {
    GameObject* box = worldObject("Box", {100, 100}, {200, 200});
    box->transform().setPosition({150, 150, 4});
    GameObject* panel = GameObject::Create(world(), "Panel");
    auto* drag = panel->AddComponent<DragFacility>();
    engine().input.injectPointerDown(0, {110, 120});
    frame();
    EXPECT_TRUE(drag->isDragging(box));
    engine().input.injectPointerMove(0, {510, 620});
    frame();
    EXPECT_EQ(box->transform().position(), glm::vec3(550, 650, 4));
    engine().input.injectPointerUp(0, {510, 620});
    frame();
    EXPECT_FALSE(drag->isDragging());
    engine().input.injectPointerMove(0, {900, 900});
    frame();
    EXPECT_EQ(box->transform().position(), glm::vec3(550, 650, 4));
}

TEST_F(DragFacilityTest, DisabledFacilityStartsNoDragAndDropsWhatItHolds) {
    GameObject* box = worldObject("Box", {100, 100}, {200, 200});
    box->transform().setPosition({150, 150, 0});
    auto* drag = GameObject::Create(world(), "Panel")->AddComponent<DragFacility>();
    drag->setEnabled(false);
    engine().input.injectPointerDown(0, {150, 150});
    frame();
    engine().input.injectPointerMove(0, {400, 400});
    frame();
    EXPECT_EQ(box->transform().position(), glm::vec3(150, 150, 0));
    engine().input.injectPointerUp(0, {400, 400});
    frame();

    drag->setEnabled(true);
    engine().input.injectPointerDown(0, {150, 150});
    frame();
    EXPECT_TRUE(drag->isDragging(box));
    drag->setEnabled(false);
    EXPECT_FALSE(drag->isDragging());
}

TEST_F(DragFacilityTest, TargetAndLayerMaskLimitWhatIsPickedUp) {
    GameObject* hero = worldObject("Hero", {100, 100}, {200, 200});
    GameObject* crate = worldObject("Crate", {300, 100}, {400, 200});
    crate->setLayer(5);
    auto* drag = GameObject::Create(world(), "Panel")->AddComponent<DragFacility>();
    drag->target = hero;
    engine().input.injectPointerDown(0, {350, 150});
    frame();
    EXPECT_FALSE(drag->isDragging());
    engine().input.injectPointerUp(0, {350, 150});
    frame();

    drag->target = nullptr;
    drag->layerMask = ~(1u << 5);
    engine().input.injectPointerDown(0, {350, 150});
    frame();
    EXPECT_FALSE(drag->isDragging());
    engine().input.injectPointerDown(1, {150, 150});
    frame();
    EXPECT_TRUE(drag->isDragging(hero)) << "a second finger drags on its own";
}

}  // namespace
}  // namespace eng

// The real thing: the main camera's mapping and the physics point query.
namespace eng {
namespace {

class WorldTapTest : public test::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        engine().physics.reset();
        engine().input.reset();
        engine().input.setScreenSize({1920, 1080});
        engine().gestures.clear();
        engine().eventSystem.reset();
        GameObject* cam = GameObject::Create(world(), "Main Camera");
        cam->transform().setPosition({0, 0, -10});
        cam->AddComponent<Camera>()->orthographicSize = 5;  // 108 pixels a unit on 1080 rows
    }
    void TearDown() override {
        engine().gestures.clear();
        engine().input.reset();
        EngineFixture::TearDown();
        engine().physics.reset();
    }
};

TEST_F(WorldTapTest, TapFindsTheColliderThroughTheMainCamera) {
    GameObject* key = GameObject::Create(world(), "Key");
    key->transform().setPosition({2, 1, 0});
    key->AddComponent<BoxCollider2D>();
    auto g = std::make_shared<TapGesture>(key);
    int taps = 0;
    g->onStateChanged([&](Gesture&, GestureState s) { taps += s == GestureState::Ended; });
    engine().gestures.add(g);
    const glm::vec2 onKey(960 + 2 * 108, 540 - 1 * 108);
    for (const glm::vec2 at : {onKey, glm::vec2(960, 540)}) {
        engine().input.injectPointerDown(0, at);
        engine().frame.run(0.01f);
        engine().input.injectPointerUp(0, at);
        engine().frame.run(0.01f);
    }
    EXPECT_EQ(taps, 1);
}

}  // namespace
}  // namespace eng
