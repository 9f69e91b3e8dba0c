#pragma once
// Keyboard, mouse (the primary pointer) and touches. Events from the host, or injected by replays
// and tests, are queued and take effect at the next beginFrame(): "went down this frame" then
// means "since the previous frame", and a press and release between two frames still shows as
// one down edge and one up edge.
#include <cstdint>
#include <glm/glm.hpp>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/Key.h"

union SDL_Event;

namespace eng {

class Time;

using PointerId = int64_t;
inline constexpr PointerId kMousePointer = -1;  // touches use their finger id (0 and up)
inline constexpr PointerId kNoPointer = -2;

enum class TouchPhase { Began, Moved, Stationary, Ended };

// One touch (or the held left mouse button) as it stands this frame.
struct Touch {
    PointerId id = kNoPointer;
    glm::vec2 position{0};       // window pixels, origin top-left, y down
    glm::vec2 deltaPosition{0};  // since the previous frame
    glm::vec2 startPosition{0};
    double startTime = 0;        // real time of the press
    TouchPhase phase = TouchPhase::Began;
    uint64_t press = 0;          // serial of this press, unique for the run
};

enum class PointerEventType { Down, Move, Up };

// Game controller buttons, by position (SDL's game controller layout: A is the bottom face button).
// The left stick reads as four more buttons, held while it is pushed well past its dead zone.
enum class PadButton : int {
    A, B, X, Y, Back, Guide, Start, LeftStickClick, RightStickClick, LeftShoulder, RightShoulder,
    DpadUp, DpadDown, DpadLeft, DpadRight,
    StickLeft, StickRight, StickUp, StickDown,
    Count
};
enum class PadAxis : int { LeftX, LeftY };

// What happened to a pointer, in the order it happened, during the last frame.
struct PointerEvent {
    PointerEventType type = PointerEventType::Down;
    PointerId id = kNoPointer;
    glm::vec2 position{0};  // window pixels
    uint64_t press = 0;     // serial of the press it belongs to; 0 for a mouse move with no button held
    double time = 0;        // real time of the frame it took effect in
};

class Input {
public:
    explicit Input(const Time& time);  // stamps presses and events with its real time
    ~Input();
    Input(const Input&) = delete;
    Input& operator=(const Input&) = delete;

    // Applies what arrived since the previous frame. Called once per frame by the frame function.
    void beginFrame();
    // The host hands every SDL event here (keys, text, mouse, fingers, window size, focus).
    void handleSdlEvent(const SDL_Event& event);
    // Forgets every key, pointer and queued event (tests, a new session).
    void reset();

    // Keyboard.
    bool getKey(Key key) const;             // held
    bool getKeyDown(Key key) const;         // went down this frame
    bool getKeyUp(Key key) const;           // went up this frame
    bool getKeyDownOrRepeat(Key key) const; // went down, or the system repeated it, this frame
    bool anyKeyDown() const;
    // Text typed this frame (UTF-8), for input fields.
    const std::string& textInput() const;

    // Game controllers: every connected pad counts; a button is held while any pad holds it.
    bool getPadButton(PadButton button) const;
    bool getPadButtonDown(PadButton button) const;  // went down this frame
    bool getPadButtonUp(PadButton button) const;    // went up this frame
    int padCount() const;                           // pads the host reported connected
    // The window lost the keyboard focus since the previous frame (every key was let go).
    bool focusLost() const;

    // Named axes and buttons: "Horizontal" (A/D, arrows), "Vertical" (W/S, arrows), "Jump"
    // (Space), "Fire1" (Left Ctrl, left mouse), "Fire2" (Left Alt, right mouse), "Fire3" (Left
    // Shift, middle mouse). The smoothed axis moves towards the raw one at 3 units a real second
    // and snaps through zero when the direction reverses. Unknown names read 0 / false.
    float getAxisRaw(std::string_view name) const;
    float getAxis(std::string_view name) const;
    bool getButton(std::string_view name) const;
    bool getButtonDown(std::string_view name) const;
    bool getButtonUp(std::string_view name) const;

    // Mouse buttons 0 left, 1 right, 2 middle.
    bool getMouseButton(int button) const;
    bool getMouseButtonDown(int button) const;
    bool getMouseButtonUp(int button) const;
    glm::vec2 mousePosition() const;
    bool hasMousePosition() const;  // the mouse has been seen inside the window

    // Touches held this frame or ended this frame; the held left mouse button is not among them.
    const std::vector<Touch>& touches() const;
    int touchCount() const { return int(touches().size()); }
    // This frame's pointer events (mouse left button and fingers), in order.
    const std::vector<PointerEvent>& pointerEvents() const;
    bool isPointerDown(PointerId id) const;
    std::optional<glm::vec2> pointerPosition(PointerId id) const;
    // The mouse when its left button is held, otherwise the earliest held touch; kNoPointer when none.
    PointerId primaryPointer() const;

    // A press that a UI widget caught never reaches world gestures.
    void catchPress(uint64_t press);
    [[nodiscard]] bool isPressCaught(uint64_t press) const;

    // Window size in pixels, for normalised finger positions and the canvas.
    void setScreenSize(glm::ivec2 size);
    glm::ivec2 screenSize() const;

    // Synthetic input for replays and tests; it goes through handleSdlEvent like real input.
    void injectKeyDown(Key key);
    void injectKeyUp(Key key);
    void injectText(std::string_view utf8);
    void injectPointerDown(PointerId id, glm::vec2 pixel);
    void injectPointerMove(PointerId id, glm::vec2 pixel);
    void injectPointerUp(PointerId id, glm::vec2 pixel);
    // A pad's button or left stick (-1..1, y down as SDL reports it); pad 0 unless told.
    void injectPadButtonDown(PadButton button, int pad = 0);
    void injectPadButtonUp(PadButton button, int pad = 0);
    void injectPadAxis(PadAxis axis, float value, int pad = 0);
    void injectPadAdded(int pad = 0);
    void injectPadRemoved(int pad = 0);
    void injectFocusLost();

private:
    struct State;
    std::unique_ptr<State> state_;  // SDL's event type stays out of this header
};

}  // namespace eng
