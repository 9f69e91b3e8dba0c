#include <gtest/gtest.h>
#include "engine/host/EngineContext.h"

#include "engine/host/Frame.h"
#include "engine/input/Input.h"
#include "engine/io/Log.h"
#include "engine/render/SpriteRenderer.h"
#include "game/scripting/props/DragObjectAdvance.h"
#include "game/scripting/props/LevelMask.h"
#include "game/scripting/props/SpriteAnimation.h"
#include "tests/game/scripting/events/ScriptFixture.h"

namespace game::test {
namespace {

// Without a camera, window pixels map to world points one to one.
class InteractivePropsTest : public ScriptFixture {
protected:
    void frame() { engine().frame.run(0.02f); }
    void press(glm::vec2 p) {
        engine().input.injectPointerDown(eng::kMousePointer, p);
        frame();
    }
    void moveTo(glm::vec2 p) {
        engine().input.injectPointerMove(eng::kMousePointer, p);
        frame();
    }
    void release(glm::vec2 p) {
        engine().input.injectPointerUp(eng::kMousePointer, p);
        frame();
    }
    static bool gone(eng::GameObject* root, const char* name) { return root->transform().find(name) == nullptr; }
};

// --- LevelMask --------------------------------------------------------------------------------

constexpr const char* kScratchLevel = R"({ "name": "Level", "components": [ { "type": "LevelMask" } ], "children": [
    { "name": "mask1", "position": [100, 100], "components": [ { "type": "BoxCollider2D", "size": [10, 10] } ] },
    { "name": "mask2", "position": [110, 100], "components": [ { "type": "BoxCollider2D", "size": [10, 10] } ] },
    { "name": "wall", "position": [120, 100], "components": [ { "type": "BoxCollider2D", "size": [10, 10] } ] } ] })";

TEST_F(InteractivePropsTest, RubbingRemovesOnlyObjectsWhoseNameContainsMask) {
    auto* root = load(kScratchLevel);
    frame();
    eng::LogCapture log(engine().log);
    press({96, 100});
    frame();  // held past the 0.01 s minimum: the long press begins
    for (float x = 98; x <= 126; x += 2) moveTo({x, 100});
    release({126, 100});
    frame();
    EXPECT_TRUE(gone(root, "mask1"));
    EXPECT_TRUE(gone(root, "mask2"));
    EXPECT_FALSE(gone(root, "wall"));
    EXPECT_TRUE(log.contains("Executingwall"));
    EXPECT_TRUE(log.contains("[info] began("));
    EXPECT_TRUE(log.contains("[info] other : "));
}

// "Mask" has no lower-case "mask" in it and must stay, while "bigmaskpiece" has it in the middle
// and must go. The stroke from 98 to 112 touches both boxes, which meet at 105.
TEST_F(InteractivePropsTest, NameTestIsCaseSensitive) {
    auto* root = load(R"({ "name": "Level", "components": [ { "type": "LevelMask" } ], "children": [
        { "name": "Mask", "position": [100, 100], "components": [ { "type": "BoxCollider2D", "size": [10, 10] } ] },
        { "name": "bigmaskpiece", "position": [110, 100], "components": [ { "type": "BoxCollider2D", "size": [10, 10] } ] } ] })");
    frame();
    press({98, 100});
    frame();
    for (float x = 100; x <= 112; x += 2) moveTo({x, 100});
    release({112, 100});
    frame();
    EXPECT_FALSE(gone(root, "Mask"));
    EXPECT_TRUE(gone(root, "bigmaskpiece"));
}

TEST_F(InteractivePropsTest, SwitchedOffMaskStopsListeningForGood) {
    auto* root = load(kScratchLevel);
    frame();
    eng::LogCapture log(engine().log);
    root->GetComponent<LevelMask>()->setEnabled(false);
    EXPECT_TRUE(log.contains("移除 gesture update"));
    root->GetComponent<LevelMask>()->setEnabled(true);
    EXPECT_EQ(engine().gestures.count(), 0u);
    press({96, 100});
    frame();
    for (float x = 98; x <= 116; x += 2) moveTo({x, 100});
    release({116, 100});
    frame();
    EXPECT_FALSE(gone(root, "mask1"));
}

// --- DragObjectAdvance ------------------------------------------------------------------------

constexpr const char* kCrateLevel = R"({ "name": "Level", "children": [
    { "name": "Crate", "position": [100, 100, 2], "components": [ { "type": "BoxCollider2D", "size": [20, 20] },
                                                              { "type": "DragObjectAdvance" } ] } ] })";

TEST_F(InteractivePropsTest, DragKeepsTheGrabPointUnderThePointerUntilReleased) {
    auto* root = load(kCrateLevel);
    auto& crate = object(root, "Crate")->transform();
    frame();
    // The press is 5 right of and 4 below the crate's centre at (100, 100). With the pointer at
    // (155, 126), the same offset puts the centre at (150, 130).
    press({105, 96});
    moveTo({155, 126});
    EXPECT_NEAR(crate.position().x, 150, 1e-3f);
    EXPECT_NEAR(crate.position().y, 130, 1e-3f);
    EXPECT_NEAR(crate.position().z, 2, 1e-3f);  // its depth stays
    release({155, 126});
    moveTo({200, 200});  // the mouse moving with no button held drags nothing
    EXPECT_NEAR(crate.position().x, 150, 1e-3f);
}

TEST_F(InteractivePropsTest, PressesOffTheObjectOrOnADisabledOneStartNoDrag) {
    auto* root = load(kCrateLevel);
    auto& crate = object(root, "Crate")->transform();
    frame();
    // The crate covers 90 to 110 on both axes, so this press misses it. The held pointer then
    // moves onto the crate, which must not start a drag either: only the press itself counts.
    press({40, 40});
    moveTo({100, 100});
    release({100, 100});
    EXPECT_NEAR(crate.position().x, 100, 1e-3f);

    object(root, "Crate")->GetComponent<DragObjectAdvance>()->setEnabled(false);
    // On the crate's centre, where an enabled component would begin a drag.
    press({100, 100});
    moveTo({150, 150});
    release({150, 150});
    EXPECT_NEAR(crate.position().x, 100, 1e-3f);
}

TEST_F(InteractivePropsTest, CloseMidDragLeavesTheObjectWhereItIs) {
    auto* root = load(kCrateLevel);
    auto& crate = object(root, "Crate")->transform();
    frame();
    press({100, 100});
    moveTo({120, 100});
    // The button is still down when Close() is called, so the next move shows that the drag itself
    // has ended.
    object(root, "Crate")->GetComponent<DragObjectAdvance>()->Close();
    moveTo({180, 100});
    EXPECT_NEAR(crate.position().x, 120, 1e-3f);
}

// --- SpriteAnimation --------------------------------------------------------------------------

TEST_F(InteractivePropsTest, SpriteAnimationLoopsItsFramesAtItsRate) {
    auto* root = load(R"({ "name": "Torch", "components": [ { "type": "SpriteRenderer" },
        { "type": "SpriteAnimation", "rate": 0.5,
          "sprites": [ "Sprites/World/fire_0", "Sprites/World/fire_1", "Sprites/World/fire_2" ] } ] })");
    auto* sr = root->GetComponent<eng::SpriteRenderer>();
    frame();
    const double t0 = engine().time.time();
    std::vector<std::string> shown;
    for (int i = 0; i < 5; ++i) {
        advanceTo(t0 + 0.5 * i + 0.1);
        shown.push_back(sr->sprite);
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"Sprites/World/fire_0", "Sprites/World/fire_1", "Sprites/World/fire_2",
                                               "Sprites/World/fire_0", "Sprites/World/fire_1"}));
}

TEST_F(InteractivePropsTest, SpriteAnimationWithoutRendererOrPicturesDoesNothing) {
    // The parent has a picture but no renderer, and the child has a renderer but no pictures.
    // Neither may fail while frames run.
    auto* root = load(R"({ "name": "A", "components": [ { "type": "SpriteAnimation", "sprites": [ "x" ] } ],
                          "children": [ { "name": "B", "components": [ { "type": "SpriteRenderer", "sprite": "keep" },
                                                                        { "type": "SpriteAnimation" } ] } ] })");
    advance(1.0);
    // An empty picture list must leave the renderer's own sprite alone.
    EXPECT_EQ(find<eng::SpriteRenderer>(root, "B")->sprite, "keep");
    EXPECT_EQ(root->GetComponent<SpriteAnimation>()->curIndex, 0);
}

}  // namespace
}  // namespace game::test
