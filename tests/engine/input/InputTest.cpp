// Keys, pointers and touches through the injection path, frame by frame.
#include <SDL.h>
#include "engine/host/EngineContext.h"
#include <gtest/gtest.h>

#include "engine/host/Frame.h"
#include "engine/input/Input.h"
#include "tests/engine/support/EngineFixture.h"

namespace eng {
namespace {

class InputTest : public test::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        engine().input.reset();
        engine().input.setScreenSize({1920, 1080});
    }
    void TearDown() override {
        engine().input.reset();
        EngineFixture::TearDown();
    }
    void frame() { engine().frame.run(0.01f); }
};

TEST_F(InputTest, KeyGoesDownForOneFrameStaysHeldAndGoesUpForOneFrame) {
    engine().input.injectKeyDown(Key::W);
    EXPECT_FALSE(engine().input.getKey(Key::W)) << "injected input waits for the next frame";
    frame();
    EXPECT_TRUE(engine().input.getKeyDown(Key::W));
    EXPECT_TRUE(engine().input.getKey(Key::W));
    EXPECT_FALSE(engine().input.getKeyUp(Key::W));
    frame();
    EXPECT_FALSE(engine().input.getKeyDown(Key::W));
    EXPECT_TRUE(engine().input.getKey(Key::W));
    engine().input.injectKeyUp(Key::W);
    frame();
    EXPECT_TRUE(engine().input.getKeyUp(Key::W));
    EXPECT_FALSE(engine().input.getKey(Key::W));
    frame();
    EXPECT_FALSE(engine().input.getKeyUp(Key::W));
    EXPECT_FALSE(engine().input.getKeyDown(Key::D)) << "other keys are untouched";
}

TEST_F(InputTest, PressAndReleaseBetweenTwoFramesStillShowsBothEdges) {
    engine().input.injectKeyDown(Key::F);
    engine().input.injectKeyUp(Key::F);
    frame();
    EXPECT_TRUE(engine().input.getKeyDown(Key::F));
    EXPECT_TRUE(engine().input.getKeyUp(Key::F));
    EXPECT_FALSE(engine().input.getKey(Key::F));
}

TEST_F(InputTest, SystemRepeatsAreNotNewPressesButCountForTyping) {
    engine().input.injectKeyDown(Key::Backspace);
    frame();
    SDL_Event repeat{};
    repeat.type = SDL_KEYDOWN;
    repeat.key.repeat = 1;
    repeat.key.keysym.scancode = SDL_SCANCODE_BACKSPACE;
    engine().input.handleSdlEvent(repeat);
    frame();
    EXPECT_FALSE(engine().input.getKeyDown(Key::Backspace));
    EXPECT_TRUE(engine().input.getKeyDownOrRepeat(Key::Backspace));
    EXPECT_TRUE(engine().input.getKey(Key::Backspace));
}

TEST_F(InputTest, LosingWindowFocusReleasesHeldKeys) {
    engine().input.injectKeyDown(Key::D);
    frame();
    SDL_Event focus{};
    focus.type = SDL_WINDOWEVENT;
    focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    engine().input.handleSdlEvent(focus);
    frame();
    EXPECT_FALSE(engine().input.getKey(Key::D));
    EXPECT_TRUE(engine().input.getKeyUp(Key::D));
}

TEST_F(InputTest, NamedAxesAndButtons) {
    engine().input.injectKeyDown(Key::A);
    engine().input.injectKeyDown(Key::Space);
    frame();
    EXPECT_EQ(engine().input.getAxisRaw("Horizontal"), -1.0f);
    EXPECT_NEAR(engine().input.getAxis("Horizontal"), -0.03f, 1e-5) << "3 units a second over 0.01 s";
    EXPECT_TRUE(engine().input.getButtonDown("Jump"));
    for (int i = 0; i < 50; ++i) frame();
    EXPECT_EQ(engine().input.getAxis("Horizontal"), -1.0f);
    engine().input.injectKeyUp(Key::A);
    engine().input.injectKeyDown(Key::Right);
    frame();
    EXPECT_EQ(engine().input.getAxisRaw("Horizontal"), 1.0f);
    EXPECT_NEAR(engine().input.getAxis("Horizontal"), 0.03f, 1e-5) << "reversing snaps through zero";
    EXPECT_EQ(engine().input.getAxis("Nonsense"), 0.0f);
    EXPECT_FALSE(engine().input.getButton("Nonsense"));
}

TEST_F(InputTest, TouchPhasesFollowTheFinger) {
    engine().input.injectPointerDown(3, {100, 200});
    frame();
    ASSERT_EQ(engine().input.touchCount(), 1);
    EXPECT_EQ(engine().input.touches()[0].phase, TouchPhase::Began);
    EXPECT_EQ(engine().input.touches()[0].id, 3);
    EXPECT_NEAR(engine().input.touches()[0].position.x, 100, 1e-3);
    EXPECT_NEAR(engine().input.touches()[0].position.y, 200, 1e-3);
    EXPECT_EQ(engine().input.primaryPointer(), 3);
    frame();
    EXPECT_EQ(engine().input.touches()[0].phase, TouchPhase::Stationary);
    engine().input.injectPointerMove(3, {130, 200});
    frame();
    EXPECT_EQ(engine().input.touches()[0].phase, TouchPhase::Moved);
    EXPECT_NEAR(engine().input.touches()[0].deltaPosition.x, 30, 1e-3);
    engine().input.injectPointerUp(3, {130, 200});
    frame();
    ASSERT_EQ(engine().input.touchCount(), 1);
    EXPECT_EQ(engine().input.touches()[0].phase, TouchPhase::Ended);
    EXPECT_FALSE(engine().input.isPointerDown(3));
    frame();
    EXPECT_EQ(engine().input.touchCount(), 0);
    EXPECT_EQ(engine().input.primaryPointer(), kNoPointer);
}

TEST_F(InputTest, MouseIsThePrimaryPointerAndNotATouch) {
    engine().input.injectPointerDown(1, {10, 10});
    engine().input.injectPointerDown(kMousePointer, {500, 400});
    frame();
    EXPECT_EQ(engine().input.primaryPointer(), kMousePointer);
    EXPECT_TRUE(engine().input.getMouseButtonDown(0));
    EXPECT_EQ(engine().input.touchCount(), 1);
    ASSERT_EQ(engine().input.pointerEvents().size(), 2u);
    EXPECT_EQ(engine().input.pointerEvents()[0].id, 1);
    EXPECT_EQ(engine().input.pointerEvents()[1].id, kMousePointer);
    EXPECT_NE(engine().input.pointerEvents()[0].press, engine().input.pointerEvents()[1].press);
    engine().input.injectPointerUp(kMousePointer, {500, 400});
    frame();
    EXPECT_EQ(engine().input.primaryPointer(), 1);
}

TEST_F(InputTest, SdlCopiesOfTouchesAsMouseAndMouseAsTouchesAreIgnored) {
    SDL_Event fromTouch{};
    fromTouch.type = SDL_MOUSEBUTTONDOWN;
    fromTouch.button.which = SDL_TOUCH_MOUSEID;
    fromTouch.button.button = SDL_BUTTON_LEFT;
    engine().input.handleSdlEvent(fromTouch);
    SDL_Event fromMouse{};
    fromMouse.type = SDL_FINGERDOWN;
    fromMouse.tfinger.touchId = SDL_MOUSE_TOUCHID;
    fromMouse.tfinger.fingerId = 0;
    engine().input.handleSdlEvent(fromMouse);
    frame();
    EXPECT_TRUE(engine().input.pointerEvents().empty());
    EXPECT_EQ(engine().input.primaryPointer(), kNoPointer);
}

TEST_F(InputTest, ReleaseOfAnUnknownFingerIsIgnored) {
    engine().input.injectPointerUp(7, {1, 1});
    engine().input.injectPointerMove(7, {2, 2});
    frame();
    EXPECT_TRUE(engine().input.pointerEvents().empty());
}

TEST_F(InputTest, LongTextArrivesWholeWithCharactersUnsplit) {
    const std::string text = "同意并继续，阅读《隐私政策》与《用户协议》";  // more than one SDL text event holds
    engine().input.injectText(text);
    frame();
    EXPECT_EQ(engine().input.textInput(), text);
    frame();
    EXPECT_TRUE(engine().input.textInput().empty());
}

TEST_F(InputTest, WindowResizeSetsTheScreenSize) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = SDL_WINDOWEVENT_SIZE_CHANGED;
    e.window.data1 = 1024;
    e.window.data2 = 768;
    engine().input.handleSdlEvent(e);
    EXPECT_EQ(engine().input.screenSize(), glm::ivec2(1024, 768));
}

TEST(KeyNames, ParseAndPrint) {
    struct Case {
        const char* name;
        std::optional<Key> key;
    };
    // Letters, words and function keys match in either case, and digits map to the Alpha keys. F13
    // is out of range and F05 has a leading zero; both give no key instead of a near match.
    const Case cases[] = {
        {"a", Key::A}, {"Z", Key::Z}, {"space", Key::Space}, {"Escape", Key::Escape}, {"F5", Key::F5},
        {"f11", Key::F11}, {"left", Key::Left}, {"Return", Key::Return}, {"1", Key::Alpha1}, {"0", Key::Alpha0},
        {"F13", std::nullopt}, {"F05", std::nullopt}, {"", std::nullopt}, {"jump", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(keyFromName(c.name), c.key) << c.name;
    EXPECT_EQ(keyName(Key::F11), "F11");
    // Printed names must parse back to the same key.
    EXPECT_EQ(keyFromName(keyName(Key::RightShift)), Key::RightShift);
}

}  // namespace
}  // namespace eng
