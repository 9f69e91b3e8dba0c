#include "game/core/Level.h"
#include "engine/host/EngineContext.h"

#include "engine/host/Frame.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/TextMesh.h"
#include "game/scripting/events/EventReverseGravity.h"
#include "game/ui/localization/Localization.h"
#include "tests/game/core/GameFixture.h"
#include "tests/game/core/MainScene.h"

namespace game::test {
namespace {

class LevelTest : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        scene = MainScene::build(world());
        scene.gc->defaultMoveSpeed = 250;
        scene.gc->defaultJumpPower = 550;
        scene.body->gravityScale = 3;
    }
    Level* makeLevel() { return world().createObject("Level_Test")->AddComponent<Level>(); }
    glm::vec3 cameraPos() const { return scene.camera->transform().position(); }

    // Holds plain pointers to objects in the world, so it is usable only after SetUp and while
    // those objects live.
    MainScene scene;
};

// Every switch of a level at once, then back: nothing of it may reach the next level.
TEST_F(LevelTest, ResetFeaturePutsBackEverySwitchOfSetFeature) {
    Level* level = makeLevel();
    level->UnitCanDrag = true;
    level->EnableUICtrlBtn = false;
    level->MoveSpeedMultiply = 2;
    level->GravityScaleMultiply = 0.5f;
    level->JumpPowerMultiply = 1.5f;
    level->CameraRotZ = 180;
    level->CameraSizeMultiply = 2;
    level->ReverseGravity = true;
    level->allowDoubleJump = level->allowMultiJump = true;
    level->tapUnitJump = true;
    level->showDarkMask = true;
    level->CrlBtnPosWrong = true;
    level->showDownBtn = true;
    // Init applies the switches without a separate SetFeature() call, so they must be set before
    // this line.
    level->Init(LevelData{7, "", "", "Level_CameraRotZ"});

    EXPECT_TRUE(scene.drag->enabled());
    // Enabled and active are two separate states of the jump button: here the component is off,
    // and below its object is hidden too. The release has to bring back both.
    EXPECT_FALSE(scene.unitCtrl->jumpButton->enabled());
    // Default times factor: 250 * 2 = 500 for speed, 3 * 0.5 = 1.5 for gravity, 550 * 1.5 = 825
    // for the jump, and 5 * 2 = 10 for the camera size that MainScene sets to 5.
    EXPECT_FLOAT_EQ(scene.character->RunSpeed, 500);
    EXPECT_FLOAT_EQ(scene.body->gravityScale, 1.5f);
    EXPECT_FLOAT_EQ(scene.character->JumpPower, 825);
    EXPECT_FLOAT_EQ(scene.camera->orthographicSize, 10);
    EXPECT_NEAR(scene.camera->roll(), 180, 1e-3);
    EXPECT_FALSE(scene.unitCtrl->jumpButton->gameObject().activeSelf());
    EXPECT_TRUE(scene.unitCtrl->reverseGravityButton->gameObject().activeSelf());
    EXPECT_NE(level->GetComponent<EventReverseGravity>(), nullptr);
    EXPECT_TRUE(scene.unitCtrl->downButton->gameObject().activeSelf());
    EXPECT_TRUE(scene.character->AllowDoubleJump && scene.character->AllowMultiJump);
    EXPECT_TRUE(scene.tapOnJump->enabled());
    EXPECT_TRUE(scene.darkMask->activeSelf());
    // The three buttons trade places in a ring: left goes to the jump place (8, -4), right to the
    // left place (-8, -4) and jump to the right place (-6, -4).
    EXPECT_EQ(scene.unitCtrl->leftButton->transform().position(), scene.playPanel->jumpBtnPos);
    EXPECT_EQ(scene.unitCtrl->rightButton->transform().position(), scene.playPanel->leftBtnPos);
    EXPECT_EQ(scene.unitCtrl->jumpButton->transform().position(), scene.playPanel->rightBtnPos);

    scene.character->transform().setLocalScale({1, -1, 1});  // flipped by the reversed gravity
    // Moved by hand, so that the check for (0, 0, -10) below proves that the release writes the
    // position and not just the roll.
    scene.camera->transform().setPosition({4, 4, -10});
    level->OnRelease();

    EXPECT_FALSE(scene.drag->enabled());
    EXPECT_TRUE(scene.unitCtrl->jumpButton->enabled());
    EXPECT_FLOAT_EQ(scene.character->RunSpeed, 250);
    EXPECT_FLOAT_EQ(scene.body->gravityScale, 3);
    EXPECT_FLOAT_EQ(scene.character->JumpPower, 550);
    EXPECT_FLOAT_EQ(scene.camera->orthographicSize, 5);
    EXPECT_NEAR(scene.camera->roll(), 0, 1e-3);
    EXPECT_EQ(cameraPos(), glm::vec3(0, 0, -10));
    EXPECT_TRUE(scene.unitCtrl->jumpButton->gameObject().activeSelf());
    EXPECT_FALSE(scene.unitCtrl->reverseGravityButton->gameObject().activeSelf());
    EXPECT_FALSE(scene.unitCtrl->downButton->gameObject().activeSelf());
    EXPECT_EQ(scene.character->transform().localScale(), glm::vec3(1));
    EXPECT_FALSE(scene.character->AllowDoubleJump || scene.character->AllowMultiJump);
    EXPECT_FALSE(scene.tapOnJump->enabled());
    EXPECT_FALSE(scene.darkMask->activeSelf());
    EXPECT_EQ(scene.unitCtrl->leftButton->transform().position(), scene.playPanel->leftBtnPos);
    EXPECT_EQ(scene.unitCtrl->jumpButton->transform().position(), scene.playPanel->jumpBtnPos);
}

// A character falling fast (reversed gravity, a long drop) when the level ends must not carry that
// speed into the next level, where it could cross a trigger in one step.
TEST_F(LevelTest, ReleaseLeavesTheCharacterAtRest) {
    Level* level = makeLevel();
    level->ReverseGravity = true;
    level->Init(LevelData{7, "", "", "Level_LoseGravity"});
    scene.body->setVelocity({6, 40});
    scene.body->setAngularVelocity(90);
    engine().physics.step(0.02f);
    ASSERT_GT(glm::length(scene.body->velocity()), 10.0f);

    level->OnRelease();
    EXPECT_EQ(scene.body->velocity(), glm::vec2(0));
    EXPECT_EQ(scene.body->angularVelocity(), 0.0f);
    const glm::vec3 before = scene.character->transform().position();
    scene.body->gravityScale = 0;
    engine().physics.step(0.02f);
    EXPECT_LT(glm::distance(scene.character->transform().position(), before), 1e-3f);
}

TEST_F(LevelTest, FactorsApplyToTheDefaultsNotToWhatTheLastLevelLeft) {
    Level* level = makeLevel();
    level->MoveSpeedMultiply = 0.5f;
    level->GravityScaleMultiply = 2;
    level->SetFeature();
    // The repeated call is the point of the test. Factors multiplied into the current values would
    // now give 62.5 and 12; taken from the defaults they stay at 250 * 0.5 = 125 and 3 * 2 = 6.
    level->SetFeature();
    EXPECT_FLOAT_EQ(scene.character->RunSpeed, 125);
    EXPECT_FLOAT_EQ(scene.body->gravityScale, 6);
}

TEST_F(LevelTest, ReverseAndMoveBugSwitchesAreSetByEveryLevel) {
    Level* reversed = makeLevel();
    reversed->MoveReverse = true;
    reversed->SetFeature();
    EXPECT_EQ(scene.unitCtrl->reverse, -1);
    reversed->ResetFeature();
    EXPECT_EQ(scene.unitCtrl->reverse, -1);  // left to the next level
    // This level leaves MoveReverse at its default, and its SetFeature() still writes 1. That
    // write is what clears the -1, since ResetFeature() does not touch it.
    makeLevel()->SetFeature();
    EXPECT_EQ(scene.unitCtrl->reverse, 1);
}

TEST_F(LevelTest, FadingCharacterStartsFromFullOpacityAfterOneSecondOverTwo) {
    Level* level = makeLevel();
    level->alphaCharacter = true;
    // Starts half faded and disabled, so that the checks below can pass only if SetFeature()
    // changes both.
    scene.alpha->value = 0.2f;
    scene.alpha->setEnabled(false);
    level->SetFeature();
    EXPECT_TRUE(log().contains("角色变透明"));
    EXPECT_TRUE(scene.alpha->enabled());
    // RecordingTweenAlpha just notes its calls and leaves value alone, so this 1 does not come
    // from the tween's own reset.
    EXPECT_FLOAT_EQ(scene.alpha->value, 1);
    // Reset first, then delay and duration, then play.
    EXPECT_EQ(scene.alpha->calls, (std::vector<std::string>{"reset d=0 t=1", "play d=1 t=2"}));

    scene.alpha->value = 0.2f;
    scene.alpha->calls.clear();
    // A level without the fade still restores full opacity, but makes no call on the tween.
    makeLevel()->SetFeature();
    EXPECT_FLOAT_EQ(scene.alpha->value, 1);
    EXPECT_TRUE(scene.alpha->calls.empty());
}

TEST_F(LevelTest, FollowingCameraKeepsItsOffsetFromTheFollowPoint) {
    Level* level = makeLevel();
    level->CameraFollowPlayer = true;
    auto follow = [&] { return scene.followRoot->transform().position(); };
    scene.character->transform().setPosition({3, 2, 0});
    engine().frame.run(0.02f);
    EXPECT_EQ(cameraPos(), follow() + glm::vec3(0, 0, -10));
    level->CamearFollowResetValue = {1, 0, -10};
    scene.character->transform().setPosition({-2, 5, 0});
    engine().frame.run(0.02f);
    EXPECT_EQ(cameraPos(), follow() + glm::vec3(1, 0, -10));
    const glm::vec3 left = cameraPos();
    level->CameraFollowPlayer = false;
    scene.character->transform().setPosition({9, 9, 0});
    engine().frame.run(0.02f);
    EXPECT_EQ(cameraPos(), left);
}

TEST_F(LevelTest, TitleIsIdFullStopAndTheLocalisedDescription) {
    Localization::Instance(world())->curLanguageDic["Level_ClickKey_Desc"] = "Tap the key";
    Level* level = makeLevel();
    eng::TextMesh* title = eng::GameObject::Create("Title", level->transform())->AddComponent<eng::TextMesh>();
    level->descTextMesh = title;
    level->Init(LevelData{12, "", "", "Level_ClickKey"});
    EXPECT_EQ(title->text, "12.Tap the key");
    EXPECT_EQ(level->levelData->id, 12);
}

TEST_F(LevelTest, StartIsTheMarkerOrTheOrigin) {
    Level* level = makeLevel();
    EXPECT_EQ(level->GetStartPos(), glm::vec3(0));
    eng::GameObject* marker = eng::GameObject::Create("Start", level->transform());
    level->transform().setPosition({1, 1, 0});
    marker->transform().setLocalPosition({-7, -3, 0});
    level->unitPos = marker;
    EXPECT_EQ(level->GetStartPos(), glm::vec3(-6, -2, 0));
}

// Neither call may fail when no door is set. The log is read once after both, so the line may come
// from either.
TEST_F(LevelTest, DoorOperationsWithoutADoorGiveAnErrorLine) {
    Level* level = makeLevel();
    level->DoorOpen();
    level->DoorClose();
    EXPECT_TRUE(log().contains("no door"));
}

}  // namespace
}  // namespace game::test
