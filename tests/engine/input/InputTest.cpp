// Keys, pointers and touches through the injection path, frame by frame.
#include <SDL.h>
#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "tests/engine/support/EngineFixture.h"

namespace eng {
namespace {

// Input is static state shared by the tests, so it is reset on both sides of each one. Tests queue
// events and then call frame(), which is what makes them visible.
class InputTest : public test::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        Input::reset();
        Input::setScreenSize({1920, 1080});
    }
    void TearDown() override {
        Input::reset();
        EngineFixture::TearDown();
    }
    static void frame() { Frame::run(0.01f); }
};

// Follows one key through four frames. The down and up edges each last a single frame; the held
// state starts in the same frame as the down edge and is already false in the frame of the up
// edge.
TEST_F(InputTest, KeyGoesDownForOneFrameStaysHeldAndGoesUpForOneFrame) {
    Input::injectKeyDown(Key::W);
    EXPECT_FALSE(Input::getKey(Key::W)) << "injected input waits for the next frame";
    frame();
    EXPECT_TRUE(Input::getKeyDown(Key::W));
    EXPECT_TRUE(Input::getKey(Key::W));
    EXPECT_FALSE(Input::getKeyUp(Key::W));
    frame();
    EXPECT_FALSE(Input::getKeyDown(Key::W));
    EXPECT_TRUE(Input::getKey(Key::W));
    Input::injectKeyUp(Key::W);
    frame();
    EXPECT_TRUE(Input::getKeyUp(Key::W));
    EXPECT_FALSE(Input::getKey(Key::W));
    frame();
    EXPECT_FALSE(Input::getKeyUp(Key::W));
    EXPECT_FALSE(Input::getKeyDown(Key::D)) << "other keys are untouched";
}

// Edges are kept apart from the held state. Comparing only the state at the start and end of the
// frame would see no change and lose the key stroke.
TEST_F(InputTest, PressAndReleaseBetweenTwoFramesStillShowsBothEdges) {
    Input::injectKeyDown(Key::F);
    Input::injectKeyUp(Key::F);
    frame();
    EXPECT_TRUE(Input::getKeyDown(Key::F));
    EXPECT_TRUE(Input::getKeyUp(Key::F));
    EXPECT_FALSE(Input::getKey(Key::F));
}

TEST_F(InputTest, SystemRepeatsAreNotNewPressesButCountForTyping) {
    Input::injectKeyDown(Key::Backspace);
    frame();
    SDL_Event repeat{};
    repeat.type = SDL_KEYDOWN;
    // Marks the event as the system's auto-repeat. The key is already held, so it must not give a
    // second down edge, yet text editing needs to see it to go on deleting.
    repeat.key.repeat = 1;
    repeat.key.keysym.scancode = SDL_SCANCODE_BACKSPACE;
    Input::handleSdlEvent(repeat);
    frame();
    EXPECT_FALSE(Input::getKeyDown(Key::Backspace));
    EXPECT_TRUE(Input::getKeyDownOrRepeat(Key::Backspace));
    EXPECT_TRUE(Input::getKey(Key::Backspace));
}

TEST_F(InputTest, LosingWindowFocusReleasesHeldKeys) {
    Input::injectKeyDown(Key::D);
    frame();
    SDL_Event focus{};
    focus.type = SDL_WINDOWEVENT;
    focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    // No key-up event is fed in. Losing focus must produce the release by itself, and with a
    // proper up edge, so code waiting for getKeyUp is not left hanging.
    Input::handleSdlEvent(focus);
    frame();
    EXPECT_FALSE(Input::getKey(Key::D));
    EXPECT_TRUE(Input::getKeyUp(Key::D));
}

// Compares the raw axis, which jumps to its value, with the smoothed one, which moves 0.03 per
// frame here. Fifty more frames would add 1.5, so the exact -1 shows the clamp.
TEST_F(InputTest, NamedAxesAndButtons) {
    Input::injectKeyDown(Key::A);
    Input::injectKeyDown(Key::Space);
    frame();
    EXPECT_EQ(Input::getAxisRaw("Horizontal"), -1.0f);
    EXPECT_NEAR(Input::getAxis("Horizontal"), -0.03f, 1e-5) << "3 units a second over 0.01 s";
    EXPECT_TRUE(Input::getButtonDown("Jump"));
    for (int i = 0; i < 50; ++i) frame();
    EXPECT_EQ(Input::getAxis("Horizontal"), -1.0f);
    Input::injectKeyUp(Key::A);
    // Switching from A to Right reverses the axis. The smoothed value drops from -1 to 0 and then
    // takes one step to 0.03; without the snap it would be at -0.97. Unknown names read as zero or
    // false.
    Input::injectKeyDown(Key::Right);
    frame();
    EXPECT_EQ(Input::getAxisRaw("Horizontal"), 1.0f);
    EXPECT_NEAR(Input::getAxis("Horizontal"), 0.03f, 1e-5) << "reversing snaps through zero";
    EXPECT_EQ(Input::getAxis("Nonsense"), 0.0f);
    EXPECT_FALSE(Input::getButton("Nonsense"));
}

// A finger's id need not start at 0 or match its index: id 3 sits at touches()[0]. The ASSERT on
// the count guards that indexing.
TEST_F(InputTest, TouchPhasesFollowTheFinger) {
    Input::injectPointerDown(3, {100, 200});
    frame();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::touches()[0].phase, TouchPhase::Began);
    EXPECT_EQ(Input::touches()[0].id, 3);
    EXPECT_NEAR(Input::touches()[0].position.x, 100, 1e-3);
    EXPECT_NEAR(Input::touches()[0].position.y, 200, 1e-3);
    EXPECT_EQ(Input::primaryPointer(), 3);
    frame();
    EXPECT_EQ(Input::touches()[0].phase, TouchPhase::Stationary);
    Input::injectPointerMove(3, {130, 200});
    frame();
    EXPECT_EQ(Input::touches()[0].phase, TouchPhase::Moved);
    EXPECT_NEAR(Input::touches()[0].deltaPosition.x, 30, 1e-3);
    Input::injectPointerUp(3, {130, 200});
    frame();
    // An ended touch stays in the list for one last frame so its phase can be read, although
    // isPointerDown() is already false. The frame after that drops it.
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::touches()[0].phase, TouchPhase::Ended);
    EXPECT_FALSE(Input::isPointerDown(3));
    frame();
    EXPECT_EQ(Input::touchCount(), 0);
    EXPECT_EQ(Input::primaryPointer(), kNoPointer);
}

// The finger goes down first, yet the mouse is primary as long as it is pressed; once released,
// the finger takes over. Events keep their arrival order, and each press gets its own number,
// which tells simultaneous presses apart.
TEST_F(InputTest, MouseIsThePrimaryPointerAndNotATouch) {
    Input::injectPointerDown(1, {10, 10});
    Input::injectPointerDown(kMousePointer, {500, 400});
    frame();
    EXPECT_EQ(Input::primaryPointer(), kMousePointer);
    EXPECT_TRUE(Input::getMouseButtonDown(0));
    EXPECT_EQ(Input::touchCount(), 1);
    ASSERT_EQ(Input::pointerEvents().size(), 2u);
    EXPECT_EQ(Input::pointerEvents()[0].id, 1);
    EXPECT_EQ(Input::pointerEvents()[1].id, kMousePointer);
    EXPECT_NE(Input::pointerEvents()[0].press, Input::pointerEvents()[1].press);
    Input::injectPointerUp(kMousePointer, {500, 400});
    frame();
    EXPECT_EQ(Input::primaryPointer(), 1);
}

// SDL can send a touch a second time as a mouse event and a mouse click a second time as a finger
// event, marked by these special ids. Accepting the copies would turn one press into two pointers.
TEST_F(InputTest, SdlCopiesOfTouchesAsMouseAndMouseAsTouchesAreIgnored) {
    SDL_Event fromTouch{};
    fromTouch.type = SDL_MOUSEBUTTONDOWN;
    fromTouch.button.which = SDL_TOUCH_MOUSEID;
    fromTouch.button.button = SDL_BUTTON_LEFT;
    Input::handleSdlEvent(fromTouch);
    SDL_Event fromMouse{};
    fromMouse.type = SDL_FINGERDOWN;
    fromMouse.tfinger.touchId = SDL_MOUSE_TOUCHID;
    fromMouse.tfinger.fingerId = 0;
    Input::handleSdlEvent(fromMouse);
    frame();
    EXPECT_TRUE(Input::pointerEvents().empty());
    EXPECT_EQ(Input::primaryPointer(), kNoPointer);
}

// Neither event has a press before it, so neither may create a pointer or reach the event list.
TEST_F(InputTest, ReleaseOfAnUnknownFingerIsIgnored) {
    Input::injectPointerUp(7, {1, 1});
    Input::injectPointerMove(7, {2, 2});
    frame();
    EXPECT_TRUE(Input::pointerEvents().empty());
}

TEST_F(InputTest, LongTextArrivesWholeWithCharactersUnsplit) {
    // These are 21 characters of 3 bytes each, 63 bytes in all, while an SDL text event holds 32
    // bytes including the terminator. A cut after 31 bytes would fall inside the eleventh
    // character, so pieces have to end on character boundaries and be joined again within the
    // frame.
    const std::string text = "同意并继续，阅读《隐私政策》与《用户协议》";  // more than one SDL text event holds
    Input::injectText(text);
    frame();
    EXPECT_EQ(Input::textInput(), text);
    frame();
    EXPECT_TRUE(Input::textInput().empty());
}

TEST_F(InputTest, WindowResizeSetsTheScreenSize) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = SDL_WINDOWEVENT_SIZE_CHANGED;
    e.window.data1 = 1024;
    e.window.data2 = 768;
    // The size applies inside this call; unlike keys and pointers it does not wait for a frame.
    Input::handleSdlEvent(e);
    EXPECT_EQ(Input::screenSize(), glm::ivec2(1024, 768));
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
