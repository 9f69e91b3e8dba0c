#include <memory>
#include "engine/host/EngineContext.h"

#include "engine/io/Log.h"
#include "engine/render/Camera.h"
#include "game/core/Level.h"
#include "game/player/GameCamera.h"
#include "game/scripting/events/EventCameraFollowPlayer.h"
#include "game/scripting/events/EventCameraShake.h"
#include "game/scripting/events/EventCtrlBtn.h"
#include "game/scripting/events/EventHideCtrlBtn.h"
#include "game/scripting/events/EventReverseGravity.h"
#include "game/scripting/events/EventSetRigidbody.h"
#include "game/scripting/events/EventUnitFallGravityScale.h"
#include "game/scripting/events/EventUnitJump.h"
#include "tests/game/player/PlayerFixture.h"

namespace game::test {
namespace {

class PlayerEventsTest : public PlayerFixture {
protected:
    void SetUp() override {
        PlayerFixture::SetUp();
        ctrl = controls();
        levelRoot = world().createObject("Level");
        settle();
    }
    template <class T> T* event() { return levelRoot->AddComponent<T>(); }

    UnitCtrl* ctrl = nullptr;
    eng::GameObject* levelRoot = nullptr;
};

TEST_F(PlayerEventsTest, ReverseGravityTwiceRestoresGravityAndScale) {
    auto* flip = event<EventReverseGravity>();
    const glm::vec3 start = character->transform().localPosition();
    // A velocity other than zero is needed here, or the later check that the flip clears it would
    // prove nothing.
    body().setVelocity({3, -2});
    flip->ReverseGravity();
    EXPECT_NEAR(character->transform().localPosition().y, start.y + 1.5f, 1e-5f);
    EXPECT_FLOAT_EQ(character->transform().localScale().y, -1.0f);
    EXPECT_FLOAT_EQ(body().gravityScale, -3.0f);
    EXPECT_EQ(body().velocity(), glm::vec2(0.0f));
    EXPECT_FALSE(flip->isNormal);

    // The second flip is measured from the place the first one left, so the shifts of +1.5 and
    // -1.5 cancel out.
    const glm::vec3 found = character->transform().localPosition();
    flip->ReverseGravity();
    EXPECT_NEAR(character->transform().localPosition().y, found.y - 1.5f, 1e-5f);
    EXPECT_FLOAT_EQ(character->transform().localScale().y, 1.0f);
    EXPECT_FLOAT_EQ(body().gravityScale, 3.0f);
    EXPECT_TRUE(flip->isNormal);
}

TEST_F(PlayerEventsTest, ReverseGravityButtonFlipsOnlyWhileTheEventIsEnabled) {
    auto* flip = event<EventReverseGravity>();
    down(ctrl->reverseGravityButton.get());
    up(ctrl->reverseGravityButton.get());
    EXPECT_FALSE(flip->isNormal);
    flip->setEnabled(false);
    // If the disabled event still listened, this press would turn isNormal back to true. The
    // listener count confirms that it unsubscribed.
    down(ctrl->reverseGravityButton.get());
    EXPECT_FALSE(flip->isNormal);
    EXPECT_EQ(ctrl->reverseGravityButton->onButtonDown.listenerCount(), 0u);
}

TEST_F(PlayerEventsTest, HeavierFallLeavesTheRiseAndRestoresGravityOnLanding) {
    const float y0 = feet().y;
    // A jump without the event gives the baseline height that the heavier fall is compared with.
    script()->action = Action::Jump;
    const float plainPeak = peakOver(1.5f) - y0;

    auto* heavy = event<EventUnitFallGravityScale>();
    heavy->GravityScaleMultiply = 3;
    // One frame lets the component record the ordinary scale of 3, which it multiplies by 3 for
    // the fall, giving the 9 expected below, and restores on landing.
    frames(1);
    EXPECT_FLOAT_EQ(heavy->normalGriavityScale, 3.0f);
    script()->action = Action::Jump;
    float peak = feet().y, fallScale = 0;
    for (int i = 0; i < 75; ++i) {
        frames(1);
        peak = std::max(peak, feet().y);
        // Sampled only when clearly falling, so frames around the peak, where the speed is close
        // to zero, do not count.
        if (body().velocity().y < -1) fallScale = body().gravityScale;
        if (i == 10) heavy->MoveDown();  // a watch is running: this starts no second one
    }
    EXPECT_NEAR(peak - y0, plainPeak, 0.1f);
    EXPECT_FLOAT_EQ(fallScale, 9.0f);
    seconds(1.0f);
    EXPECT_TRUE(character->isGrounded);
    EXPECT_FLOAT_EQ(body().gravityScale, 3.0f);
    EXPECT_FALSE(heavy->isJumping);
}

TEST_F(PlayerEventsTest, UnitJumpJumpsLikeTheButton) {
    JumpCounter jumps;
    jumps.listen(world());
    event<EventUnitJump>()->Jump();
    seconds(1.5f);
    EXPECT_EQ(jumps.count, 1);
}

TEST_F(PlayerEventsTest, SetRigidbodyOperations) {
    auto* set = event<EventSetRigidbody>();
    eng::LogCapture log(engine().log);
    set->SetIsKinematic(true);
    EXPECT_TRUE(log.contains("rigidbody2D is null"));

    set->m_rigidbody2D = character->body2D;
    ASSERT_TRUE(body().freezeRotation());
    set->FreezePosX();
    EXPECT_EQ(body().constraints, eng::RigidbodyConstraints2D::FreezePositionX) << "the rotation freeze is lifted";
    set->FreezeRotation(true);
    EXPECT_TRUE(body().freezeRotation());
    set->SetIsKinematic(true);
    EXPECT_TRUE(body().isKinematic());
    set->SetIsKinematic(false);
    set->velocityV2 = {0, 4};
    set->SetVelocity();
    frames(1);
    EXPECT_GT(feet().y, 0.05f);
}

TEST_F(PlayerEventsTest, DisablingTheHeldJumpButtonReleasesItAndStopsIt) {
    JumpCounter jumps;
    jumps.listen(world());
    ButtonPress* jump = ctrl->jumpButton.get();
    engine().frame.run(0.0f);
    jump->isPress = true;  // held, not yet read by a frame
    event<EventCtrlBtn>()->EnableJumpBtn(false);
    EXPECT_FALSE(jump->isPress);
    down(jump);
    seconds(1.0f);
    EXPECT_EQ(jumps.count, 0);
    event<EventCtrlBtn>()->EnableAllCtrlBtn(true);
    down(jump);
    seconds(1.0f);
    EXPECT_EQ(jumps.count, 1);
}

TEST_F(PlayerEventsTest, HideCtrlBtnHidesAndLetsGoOfTheButtons) {
    auto* hide = event<EventHideCtrlBtn>();
    // The right button is still held when it gets hidden. Without the forced release the character
    // would go on running, which the position check after half a second would catch.
    down(ctrl->rightButton.get());
    hide->HideCtrlBtn();
    EXPECT_FALSE(ctrl->rightButton->isPress);
    EXPECT_FALSE(ctrl->leftButton->gameObject().activeSelf());
    EXPECT_FALSE(ctrl->jumpButton->gameObject().activeSelf());
    EXPECT_TRUE(ctrl->downButton->gameObject().activeSelf());
    const float x0 = feet().x;
    seconds(0.5f);
    EXPECT_NEAR(feet().x, x0, 1e-3f);
    hide->ShowCtrlBtn();
    EXPECT_TRUE(ctrl->rightButton->gameObject().activeSelf());
}

class CameraEventsTest : public PlayerEventsTest {
protected:
    void SetUp() override {
        PlayerEventsTest::SetUp();
        eng::GameObject* o = engine().loader.instantiate("Prefab/GameCamera");
        ASSERT_NE(o, nullptr);
        gameCamera = o->GetComponent<GameCamera>();
        camera = gameCamera->curCamera.get();
        frames(1);
    }
    glm::vec3 cameraAt() const { return camera->transform().position(); }
    GameCamera* gameCamera = nullptr;
    eng::Camera* camera = nullptr;
};

// Switched off at any moment of a round (the level's timer does not know the shake's rhythm), the
// camera is back home; shaken again mid-shake, it still shakes about home.
TEST_F(CameraEventsTest, ShakeRunsUntilSwitchedOffAndThenLeavesTheCameraHome) {
    const glm::vec3 home = cameraAt();
    for (int stopAfter : {7, 12, 30}) {
        levelRoot->SetActive(true);
        auto* shake = event<EventCameraShake>();
        shake->CameraShake();
        bool moved = false;
        for (int i = 0; i < stopAfter; ++i) {
            frames(1);
            moved = moved || glm::length(glm::vec2(cameraAt() - home)) > 0.05f;
            if (i == stopAfter / 2) shake->CameraShake();
        }
        EXPECT_TRUE(moved) << stopAfter;
        EXPECT_TRUE(shake->shakeTweener.isPlaying()) << "endless";
        levelRoot->SetActive(false);
        EXPECT_EQ(cameraAt(), home) << "stopped after " << stopAfter << " frames";
        frames(10);
        EXPECT_EQ(cameraAt(), home) << stopAfter;
        EXPECT_FALSE(shake->shakeTweener.valid());
        eng::GameObject::Destroy(shake);
    }
}

TEST_F(CameraEventsTest, FollowCarriesTheCameraAndEndsWithTheLevel) {
    auto* level = event<Level>();
    level->setEnabled(false);
    GameCtrl::Instance(world())->defaultCameraPos = {0, 0, -10};
    event<EventCameraFollowPlayer>()->Follow();
    EXPECT_EQ(cameraAt(), glm::vec3(0, 0, -10)) << "the camera keeps its place when it starts following";
    script()->axis = {1, 0};
    script()->held = true;
    seconds(1.0f);
    EXPECT_NEAR(cameraAt().x, feet().x, 1e-3f);

    // Released the way the game controller releases a level: character off, features reset, level gone.
    character->gameObject().SetActive(false);
    level->OnRelease();
    eng::GameObject::Destroy(levelRoot);
    frames(1);
    EXPECT_EQ(camera->transform().parent(), nullptr);
    EXPECT_TRUE(camera->gameObject().activeInHierarchy());
    EXPECT_EQ(cameraAt(), glm::vec3(0, 0, -10));
    character->gameObject().SetActive(true);
    character->transform().setPosition({5, 0, 0});
    seconds(0.5f);
    EXPECT_EQ(cameraAt(), glm::vec3(0, 0, -10)) << "the next level's camera stays put";
}

TEST_F(CameraEventsTest, DestroyedFollowEventGivesBackOnlyItsOwnGlue) {
    auto* first = event<EventCameraFollowPlayer>();
    first->Follow();
    eng::GameObject* nextLevel = world().createObject("NextLevel");
    eng::GameObject::Destroy(levelRoot);
    nextLevel->AddComponent<EventCameraFollowPlayer>()->Follow();
    frames(1);
    EXPECT_EQ(camera->transform().parent(), &character->transform()) << "the old level's end leaves the new follow alone";
}

}  // namespace
}  // namespace game::test
