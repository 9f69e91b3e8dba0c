#include "engine/input/Input.h"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <cstring>

#include "engine/time/Clock.h"

namespace eng {

// Key values are cast straight to and from SDL scancodes with no table between, so both numberings
// must agree. These lines spot-check that, and the last one makes sure the per-key arrays have a
// slot for every scancode.
static_assert(int(Key::A) == SDL_SCANCODE_A && int(Key::Z) == SDL_SCANCODE_Z);
static_assert(int(Key::Space) == SDL_SCANCODE_SPACE && int(Key::Return) == SDL_SCANCODE_RETURN);
static_assert(int(Key::Escape) == SDL_SCANCODE_ESCAPE && int(Key::Backspace) == SDL_SCANCODE_BACKSPACE);
static_assert(int(Key::F5) == SDL_SCANCODE_F5 && int(Key::F11) == SDL_SCANCODE_F11);
static_assert(int(Key::Left) == SDL_SCANCODE_LEFT && int(Key::Up) == SDL_SCANCODE_UP);
static_assert(int(Key::LeftShift) == SDL_SCANCODE_LSHIFT && int(Key::RightAlt) == SDL_SCANCODE_RALT);
static_assert(kKeyCount >= SDL_NUM_SCANCODES);

namespace {

constexpr int kMouseButtons = 3;
// Must differ from SDL_MOUSE_TOUCHID, or apply() would drop injected fingers as copies of the
// mouse.
constexpr SDL_TouchID kInjectedTouchDevice = 1;
constexpr float kAxisSpeed = 3.0f;  // units per real second

// The press number stays after the release, so it means a current press only while down is true.
struct MousePointer {
    bool down = false;
    glm::vec2 position{0};
    glm::vec2 startPosition{0};
    double startTime = 0;
    uint64_t press = 0;
};

// A game controller by SDL instance id: held buttons, and the left stick.
struct Pad {
    int32_t id = 0;
    std::array<bool, size_t(PadButton::Count)> held{};
    float x = 0, y = 0;
};

constexpr float kStickOn = 0.5f, kStickOff = 0.3f;  // a little hysteresis: no chatter at the edge

void stickButtons(Pad& p) {
    auto set = [&](PadButton b, float v) {
        bool& h = p.held[size_t(b)];
        h = h ? v > kStickOff : v > kStickOn;
    };
    set(PadButton::StickLeft, -p.x);
    set(PadButton::StickRight, p.x);
    set(PadButton::StickUp, -p.y);
    set(PadButton::StickDown, p.y);
}
std::optional<PadButton> padButtonOf(Uint8 sdl) {
    switch (sdl) {
    case SDL_CONTROLLER_BUTTON_A: return PadButton::A;
    case SDL_CONTROLLER_BUTTON_B: return PadButton::B;
    case SDL_CONTROLLER_BUTTON_X: return PadButton::X;
    case SDL_CONTROLLER_BUTTON_Y: return PadButton::Y;
    case SDL_CONTROLLER_BUTTON_BACK: return PadButton::Back;
    case SDL_CONTROLLER_BUTTON_GUIDE: return PadButton::Guide;
    case SDL_CONTROLLER_BUTTON_START: return PadButton::Start;
    case SDL_CONTROLLER_BUTTON_LEFTSTICK: return PadButton::LeftStickClick;
    case SDL_CONTROLLER_BUTTON_RIGHTSTICK: return PadButton::RightStickClick;
    case SDL_CONTROLLER_BUTTON_LEFTSHOULDER: return PadButton::LeftShoulder;
    case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER: return PadButton::RightShoulder;
    case SDL_CONTROLLER_BUTTON_DPAD_UP: return PadButton::DpadUp;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return PadButton::DpadDown;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return PadButton::DpadLeft;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return PadButton::DpadRight;
    default: return std::nullopt;
    }
}
Uint8 sdlPadButton(PadButton b) {
    for (Uint8 i = 0; i < SDL_CONTROLLER_BUTTON_MAX; ++i)
        if (padButtonOf(i) == b) return i;
    return SDL_CONTROLLER_BUTTON_INVALID;
}

}  // namespace

struct Input::State {
    explicit State(const Time& clock) : time(&clock) {}

    const Time* time;  // real time stamps the presses and events
    std::vector<SDL_Event> queue;
    std::array<bool, kKeyCount> held{}, down{}, up{}, repeat{};
    std::array<bool, kMouseButtons> mouseHeld{}, mouseDown{}, mouseUp{};
    MousePointer mouse;
    bool mouseSeen = false;
    std::vector<Touch> touches;
    std::vector<glm::vec2> touchFrameStart;
    std::vector<PointerEvent> events;
    std::vector<uint64_t> caught;
    std::string text;
    uint64_t nextPress = 1;
    glm::ivec2 screen{1920, 1080};
    float horizontal = 0, vertical = 0;
    std::vector<Pad> pads;
    bool focusLost = false;
    // All pads merged into one, written by refreshPads().
    std::array<bool, size_t(PadButton::Count)> padHeld{}, padDown{}, padUp{};

    bool keyHeld(Key k) const { return held[size_t(k)]; }
    bool keyDown(Key k) const { return down[size_t(k)]; }
    bool keyUp(Key k) const { return up[size_t(k)]; }
    float rawHorizontal() const;
    float rawVertical() const;

    void pushEvent(PointerEventType type, PointerId id, glm::vec2 position, uint64_t press);
    Touch* findTouch(PointerId id);
    void mouseButton(int button, bool pressed, glm::vec2 position);
    Pad* findPad(int32_t id);
    Pad& pad(int32_t id);
    void refreshPads();
    void releaseEverything();
    void apply(const SDL_Event& e);
};

void Input::State::pushEvent(PointerEventType type, PointerId id, glm::vec2 position, uint64_t press) {
    // Many motion events can arrive between two frames; only the last position matters.
    if (type == PointerEventType::Move && !events.empty()) {
        PointerEvent& last = events.back();
        if (last.type == PointerEventType::Move && last.id == id && last.press == press) {
            last.position = position;
            return;
        }
    }
    events.push_back(PointerEvent{type, id, position, press, time->realtimeSinceStartup()});
}

Touch* Input::State::findTouch(PointerId id) {
    for (Touch& t : touches)
        if (t.id == id && t.phase != TouchPhase::Ended) return &t;
    return nullptr;
}

void Input::State::mouseButton(int button, bool pressed, glm::vec2 position) {
    mouseSeen = true;
    mouse.position = position;
    if (button < 0 || button >= kMouseButtons) return;
    if (pressed == mouseHeld[button]) return;
    mouseHeld[button] = pressed;
    (pressed ? mouseDown : mouseUp)[button] = true;
    if (button != 0) return;  // the left button is the pointer
    if (pressed) {
        mouse.down = true;
        mouse.press = nextPress++;
        mouse.startPosition = position;
        mouse.startTime = time->realtimeSinceStartup();
        pushEvent(PointerEventType::Down, kMousePointer, position, mouse.press);
    } else {
        mouse.down = false;
        pushEvent(PointerEventType::Up, kMousePointer, position, mouse.press);
    }
}

Pad* Input::State::findPad(int32_t id) {
    for (Pad& p : pads)
        if (p.id == id) return &p;
    return nullptr;
}
Pad& Input::State::pad(int32_t id) {
    if (Pad* p = findPad(id)) return *p;
    pads.push_back(Pad{id});
    return pads.back();
}
// Combines every pad into the held state; a change makes this frame's edge.
void Input::State::refreshPads() {
    for (size_t b = 0; b < size_t(PadButton::Count); ++b) {
        bool any = false;
        for (const Pad& p : pads) any = any || p.held[b];
        if (any != padHeld[b]) (any ? padDown : padUp)[b] = true;
        padHeld[b] = any;
    }
}

void Input::State::releaseEverything() {
    for (int k = 0; k < kKeyCount; ++k)
        if (held[k]) { held[k] = false; up[k] = true; }
    for (int b = 0; b < kMouseButtons; ++b)
        if (mouseHeld[b]) mouseButton(b, false, mouse.position);
    for (Pad& p : pads) {
        p.held.fill(false);
        p.x = p.y = 0;
    }
    refreshPads();
}

void Input::State::apply(const SDL_Event& e) {
    switch (e.type) {
    case SDL_KEYDOWN: {
        const int k = e.key.keysym.scancode;
        if (k <= 0 || k >= kKeyCount) break;
        if (e.key.repeat) { repeat[k] = true; break; }
        if (!held[k]) { held[k] = true; down[k] = true; repeat[k] = true; }
        break;
    }
    case SDL_KEYUP: {
        const int k = e.key.keysym.scancode;
        if (k <= 0 || k >= kKeyCount) break;
        if (held[k]) { held[k] = false; up[k] = true; }
        break;
    }
    case SDL_TEXTINPUT:
        text.append(e.text.text, strnlen(e.text.text, sizeof(e.text.text)));
        break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
        if (e.button.which == SDL_TOUCH_MOUSEID) break;  // SDL's copy of a touch
        const int button = e.button.button == SDL_BUTTON_LEFT ? 0 : e.button.button == SDL_BUTTON_RIGHT ? 1
                         : e.button.button == SDL_BUTTON_MIDDLE ? 2 : -1;
        mouseButton(button, e.type == SDL_MOUSEBUTTONDOWN, glm::vec2(e.button.x, e.button.y));
        break;
    }
    case SDL_MOUSEMOTION:
        if (e.motion.which == SDL_TOUCH_MOUSEID) break;
        mouseSeen = true;
        mouse.position = glm::vec2(e.motion.x, e.motion.y);
        pushEvent(PointerEventType::Move, kMousePointer, mouse.position, mouse.down ? mouse.press : 0);
        break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
        if (e.tfinger.touchId == SDL_MOUSE_TOUCHID) break;  // SDL's copy of the mouse
        const PointerId id = PointerId(e.tfinger.fingerId);
        if (id < 0) break;
        const glm::vec2 pos(e.tfinger.x * float(screen.x), e.tfinger.y * float(screen.y));
        Touch* t = findTouch(id);
        if (e.type == SDL_FINGERDOWN) {
            if (t) break;  // already down: a duplicate from the platform
            Touch n;
            n.id = id;
            n.position = n.startPosition = pos;
            n.startTime = time->realtimeSinceStartup();
            n.phase = TouchPhase::Began;
            n.press = nextPress++;
            touches.push_back(n);
            touchFrameStart.push_back(pos);
            pushEvent(PointerEventType::Down, id, pos, n.press);
        } else if (!t) {
            break;  // motion or release of a finger we never saw go down
        } else if (e.type == SDL_FINGERMOTION) {
            t->position = pos;
            if (t->phase != TouchPhase::Began) t->phase = TouchPhase::Moved;
            pushEvent(PointerEventType::Move, id, pos, t->press);
        } else {
            t->position = pos;
            t->phase = TouchPhase::Ended;
            pushEvent(PointerEventType::Up, id, pos, t->press);
        }
        break;
    }
    case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
            releaseEverything();  // no stuck keys
            focusLost = true;
        }
        break;
    case SDL_CONTROLLERDEVICEADDED:
        pad(e.cdevice.which);
        break;
    case SDL_CONTROLLERDEVICEREMOVED:
        // A pad pulled out mid-press lets go of everything it held.
        std::erase_if(pads, [&](const Pad& p) { return p.id == e.cdevice.which; });
        refreshPads();
        break;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
        if (const auto b = padButtonOf(e.cbutton.button)) {
            pad(e.cbutton.which).held[size_t(*b)] = e.type == SDL_CONTROLLERBUTTONDOWN;
            refreshPads();
        }
        break;
    case SDL_CONTROLLERAXISMOTION: {
        if (e.caxis.axis != SDL_CONTROLLER_AXIS_LEFTX && e.caxis.axis != SDL_CONTROLLER_AXIS_LEFTY) break;
        Pad& p = pad(e.caxis.which);
        const float v = std::clamp(float(e.caxis.value) / 32767.0f, -1.0f, 1.0f);
        (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX ? p.x : p.y) = v;
        stickButtons(p);
        refreshPads();
        break;
    }
    default:
        break;
    }
}

float Input::State::rawHorizontal() const {
    float v = 0;
    if (keyHeld(Key::D) || keyHeld(Key::Right)) v += 1;
    if (keyHeld(Key::A) || keyHeld(Key::Left)) v -= 1;
    return v;
}
float Input::State::rawVertical() const {
    float v = 0;
    if (keyHeld(Key::W) || keyHeld(Key::Up)) v += 1;
    if (keyHeld(Key::S) || keyHeld(Key::Down)) v -= 1;
    return v;
}

namespace {

// Moves value towards target by at most one step. With dt 0.1 the step is 0.3, so a held key gives
// 0.3, 0.6, 0.9, 1. Turning from 0.9 to target -1 first drops to 0 and gives -0.3 in the same
// call. With target 0 it glides back without the snap.
void smooth(float& value, float target, float dt) {
    if (target != 0 && value != 0 && (target > 0) != (value > 0)) value = 0;  // snap on reversal
    const float step = kAxisSpeed * dt;
    // Landing exactly on the target stops the value from swinging around it.
    if (std::fabs(target - value) <= step) value = target;
    else value += target > value ? step : -step;
}

std::string lower(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = char(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// A named button with its key and its mouse button; mouse -1 means it has none.
struct ButtonKeys {
    const char* name;
    Key key;
    int mouse;
};
constexpr ButtonKeys kButtons[] = {
    {"Jump", Key::Space, -1}, {"Fire1", Key::LeftControl, 0}, {"Fire2", Key::LeftAlt, 1}, {"Fire3", Key::LeftShift, 2},
};
// Names match exactly, case included. Null for an unknown name, which the getButton functions turn
// into false.
const ButtonKeys* button(std::string_view name) {
    for (const ButtonKeys& b : kButtons)
        if (name == b.name) return &b;
    return nullptr;
}

}  // namespace

Input::Input(const Time& time) : state_(std::make_unique<State>(time)) {}
Input::~Input() = default;

void Input::beginFrame() {
    State& s = *state_;
    s.down.fill(false);
    s.up.fill(false);
    s.repeat.fill(false);
    s.mouseDown.fill(false);
    s.mouseUp.fill(false);
    s.padDown.fill(false);
    s.padUp.fill(false);
    s.focusLost = false;
    s.events.clear();
    s.text.clear();
    for (size_t i = 0; i < s.touches.size();) {
        if (s.touches[i].phase == TouchPhase::Ended) {
            s.touches.erase(s.touches.begin() + long(i));
            s.touchFrameStart.erase(s.touchFrameStart.begin() + long(i));
            continue;
        }
        s.touches[i].phase = TouchPhase::Stationary;
        s.touchFrameStart[i] = s.touches[i].position;
        ++i;
    }
    std::erase_if(s.caught, [&](uint64_t press) {
        if (s.mouse.down && s.mouse.press == press) return false;
        for (const Touch& t : s.touches)
            if (t.press == press) return false;
        return true;
    });

    std::vector<SDL_Event> queue;
    queue.swap(s.queue);
    for (const SDL_Event& e : queue) s.apply(e);

    for (size_t i = 0; i < s.touches.size(); ++i) s.touches[i].deltaPosition = s.touches[i].position - s.touchFrameStart[i];
    const float dt = s.time->unscaledDeltaTime();
    smooth(s.horizontal, s.rawHorizontal(), dt);
    smooth(s.vertical, s.rawVertical(), dt);
}

void Input::handleSdlEvent(const SDL_Event& event) {
    if (event.type == SDL_WINDOWEVENT &&
        (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED || event.window.event == SDL_WINDOWEVENT_RESIZED)) {
        setScreenSize({event.window.data1, event.window.data2});
        return;
    }
    switch (event.type) {
    case SDL_KEYDOWN: case SDL_KEYUP: case SDL_TEXTINPUT: case SDL_MOUSEBUTTONDOWN: case SDL_MOUSEBUTTONUP:
    case SDL_MOUSEMOTION: case SDL_FINGERDOWN: case SDL_FINGERMOTION: case SDL_FINGERUP: case SDL_WINDOWEVENT:
    case SDL_CONTROLLERDEVICEADDED: case SDL_CONTROLLERDEVICEREMOVED: case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP: case SDL_CONTROLLERAXISMOTION:
        state_->queue.push_back(event);
        break;
    default:
        break;
    }
}

void Input::reset() {
    const glm::ivec2 screen = state_->screen;
    *state_ = State(*state_->time);
    state_->screen = screen;
}

bool Input::getKey(Key key) const { return int(key) > 0 && int(key) < kKeyCount && state_->keyHeld(key); }
bool Input::getKeyDown(Key key) const { return int(key) > 0 && int(key) < kKeyCount && state_->keyDown(key); }
bool Input::getKeyUp(Key key) const { return int(key) > 0 && int(key) < kKeyCount && state_->keyUp(key); }
bool Input::getKeyDownOrRepeat(Key key) const { return int(key) > 0 && int(key) < kKeyCount && state_->repeat[size_t(key)]; }
bool Input::anyKeyDown() const {
    const State& s = *state_;
    return std::find(s.down.begin(), s.down.end(), true) != s.down.end() ||
           std::find(s.mouseDown.begin(), s.mouseDown.end(), true) != s.mouseDown.end();
}
const std::string& Input::textInput() const { return state_->text; }

namespace {
bool validPad(PadButton b) { return int(b) >= 0 && b < PadButton::Count; }
}  // namespace
bool Input::getPadButton(PadButton b) const { return validPad(b) && state_->padHeld[size_t(b)]; }
bool Input::getPadButtonDown(PadButton b) const { return validPad(b) && state_->padDown[size_t(b)]; }
bool Input::getPadButtonUp(PadButton b) const { return validPad(b) && state_->padUp[size_t(b)]; }
int Input::padCount() const { return int(state_->pads.size()); }
bool Input::focusLost() const { return state_->focusLost; }

float Input::getAxisRaw(std::string_view name) const {
    if (name == "Horizontal") return state_->rawHorizontal();
    if (name == "Vertical") return state_->rawVertical();
    return 0;
}
float Input::getAxis(std::string_view name) const {
    if (name == "Horizontal") return state_->horizontal;
    if (name == "Vertical") return state_->vertical;
    return 0;
}
bool Input::getButton(std::string_view name) const {
    const ButtonKeys* b = button(name);
    return b && (state_->keyHeld(b->key) || (b->mouse >= 0 && getMouseButton(b->mouse)));
}
bool Input::getButtonDown(std::string_view name) const {
    const ButtonKeys* b = button(name);
    return b && (state_->keyDown(b->key) || (b->mouse >= 0 && getMouseButtonDown(b->mouse)));
}
bool Input::getButtonUp(std::string_view name) const {
    const ButtonKeys* b = button(name);
    return b && (state_->keyUp(b->key) || (b->mouse >= 0 && getMouseButtonUp(b->mouse)));
}

bool Input::getMouseButton(int b) const { return b >= 0 && b < kMouseButtons && state_->mouseHeld[b]; }
bool Input::getMouseButtonDown(int b) const { return b >= 0 && b < kMouseButtons && state_->mouseDown[b]; }
bool Input::getMouseButtonUp(int b) const { return b >= 0 && b < kMouseButtons && state_->mouseUp[b]; }
glm::vec2 Input::mousePosition() const { return state_->mouse.position; }
bool Input::hasMousePosition() const { return state_->mouseSeen; }

const std::vector<Touch>& Input::touches() const { return state_->touches; }
const std::vector<PointerEvent>& Input::pointerEvents() const { return state_->events; }

bool Input::isPointerDown(PointerId id) const {
    if (id == kMousePointer) return state_->mouse.down;
    return state_->findTouch(id) != nullptr;
}

std::optional<glm::vec2> Input::pointerPosition(PointerId id) const {
    if (id == kMousePointer) {
        if (!state_->mouseSeen) return std::nullopt;
        return state_->mouse.position;
    }
    for (const Touch& t : state_->touches)
        if (t.id == id) return t.position;
    return std::nullopt;
}

PointerId Input::primaryPointer() const {
    if (state_->mouse.down) return kMousePointer;
    for (const Touch& t : state_->touches)
        if (t.phase != TouchPhase::Ended) return t.id;
    return kNoPointer;
}

void Input::catchPress(uint64_t press) {
    if (press != 0 && !isPressCaught(press)) state_->caught.push_back(press);
}
bool Input::isPressCaught(uint64_t press) const {
    const auto& c = state_->caught;
    return press != 0 && std::find(c.begin(), c.end(), press) != c.end();
}

void Input::setScreenSize(glm::ivec2 size) {
    if (size.x > 0 && size.y > 0) state_->screen = size;
}
glm::ivec2 Input::screenSize() const { return state_->screen; }

void Input::injectKeyDown(Key key) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.state = SDL_PRESSED;
    e.key.keysym.scancode = SDL_Scancode(key);
    handleSdlEvent(e);
}

void Input::injectKeyUp(Key key) {
    SDL_Event e{};
    e.type = SDL_KEYUP;
    e.key.state = SDL_RELEASED;
    e.key.keysym.scancode = SDL_Scancode(key);
    handleSdlEvent(e);
}

void Input::injectText(std::string_view utf8) {
    // SDL text events hold at most 31 bytes; split between characters.
    constexpr size_t kMax = sizeof(SDL_TextInputEvent::text) - 1;
    while (!utf8.empty()) {
        // One byte is left for the terminator. With 30 plain letters and then a three-byte
        // character, n starts at 31, finds a continuation byte there and steps back to 30, so the
        // character goes whole into the next event.
        size_t n = std::min(kMax, utf8.size());
        while (n < utf8.size() && n > 0 && (static_cast<unsigned char>(utf8[n]) & 0xC0) == 0x80) --n;
        // Only continuation bytes were found, so this is not valid UTF-8. Take a full piece
        // anyway, or the loop would never advance.
        if (n == 0) n = std::min(kMax, utf8.size());
        SDL_Event e{};
        e.type = SDL_TEXTINPUT;
        std::memcpy(e.text.text, utf8.data(), n);
        handleSdlEvent(e);
        utf8.remove_prefix(n);
    }
}

namespace {
void injectPointer(Input& input, Uint32 mouseType, Uint32 fingerType, PointerId id, glm::vec2 pixel) {
    SDL_Event e{};
    if (id == kMousePointer) {
        e.type = mouseType;
        const int x = int(std::lround(pixel.x)), y = int(std::lround(pixel.y));
        if (mouseType == SDL_MOUSEMOTION) {
            e.motion.which = 0;
            e.motion.x = x;
            e.motion.y = y;
        } else {
            e.button.which = 0;
            e.button.button = SDL_BUTTON_LEFT;
            e.button.state = mouseType == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
            e.button.clicks = 1;
            e.button.x = x;
            e.button.y = y;
        }
    } else {
        const glm::ivec2 screen = input.screenSize();
        e.type = fingerType;
        e.tfinger.touchId = kInjectedTouchDevice;
        e.tfinger.fingerId = id;
        e.tfinger.x = pixel.x / float(screen.x);
        e.tfinger.y = pixel.y / float(screen.y);
        e.tfinger.pressure = fingerType == SDL_FINGERUP ? 0.0f : 1.0f;
    }
    input.handleSdlEvent(e);
}
}  // namespace

void Input::injectPointerDown(PointerId id, glm::vec2 pixel) { injectPointer(*this, SDL_MOUSEBUTTONDOWN, SDL_FINGERDOWN, id, pixel); }
void Input::injectPointerMove(PointerId id, glm::vec2 pixel) { injectPointer(*this, SDL_MOUSEMOTION, SDL_FINGERMOTION, id, pixel); }
void Input::injectPointerUp(PointerId id, glm::vec2 pixel) { injectPointer(*this, SDL_MOUSEBUTTONUP, SDL_FINGERUP, id, pixel); }

namespace {
// A stick "button" is pushed as the stick itself would be.
bool injectStick(Input& input, PadButton button, bool down, int pad) {
    PadAxis axis;
    float value;
    switch (button) {
    case PadButton::StickLeft: axis = PadAxis::LeftX; value = -1; break;
    case PadButton::StickRight: axis = PadAxis::LeftX; value = 1; break;
    case PadButton::StickUp: axis = PadAxis::LeftY; value = -1; break;
    case PadButton::StickDown: axis = PadAxis::LeftY; value = 1; break;
    default: return false;
    }
    input.injectPadAxis(axis, down ? value : 0.0f, pad);
    return true;
}
void injectPadButton(Input& input, PadButton button, bool down, int pad) {
    if (injectStick(input, button, down, pad)) return;
    SDL_Event e{};
    e.type = down ? SDL_CONTROLLERBUTTONDOWN : SDL_CONTROLLERBUTTONUP;
    e.cbutton.which = pad;
    e.cbutton.button = sdlPadButton(button);
    e.cbutton.state = down ? SDL_PRESSED : SDL_RELEASED;
    input.handleSdlEvent(e);
}
void injectPadDevice(Input& input, Uint32 type, int pad) {
    SDL_Event e{};
    e.type = type;
    e.cdevice.which = pad;
    input.handleSdlEvent(e);
}
}  // namespace

void Input::injectPadButtonDown(PadButton button, int pad) { injectPadButton(*this, button, true, pad); }
void Input::injectPadButtonUp(PadButton button, int pad) { injectPadButton(*this, button, false, pad); }
void Input::injectPadAxis(PadAxis axis, float value, int pad) {
    SDL_Event e{};
    e.type = SDL_CONTROLLERAXISMOTION;
    e.caxis.which = pad;
    e.caxis.axis = axis == PadAxis::LeftX ? SDL_CONTROLLER_AXIS_LEFTX : SDL_CONTROLLER_AXIS_LEFTY;
    e.caxis.value = Sint16(std::lround(std::clamp(value, -1.0f, 1.0f) * 32767.0f));
    handleSdlEvent(e);
}
void Input::injectFocusLost() {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    handleSdlEvent(e);
}
void Input::injectPadAdded(int pad) { injectPadDevice(*this, SDL_CONTROLLERDEVICEADDED, pad); }
void Input::injectPadRemoved(int pad) { injectPadDevice(*this, SDL_CONTROLLERDEVICEREMOVED, pad); }

// ---- key names

namespace {
struct NamedKey {
    const char* name;
    Key key;
};
// Spelled in lower case because keyFromName() lowers its input before comparing. Two names may
// share a key, as "enter" and "return" do.
constexpr NamedKey kNamedKeys[] = {
    {"return", Key::Return}, {"enter", Key::Return}, {"escape", Key::Escape}, {"esc", Key::Escape},
    {"backspace", Key::Backspace}, {"tab", Key::Tab}, {"space", Key::Space}, {"home", Key::Home},
    {"pageup", Key::PageUp}, {"delete", Key::Delete}, {"end", Key::End}, {"pagedown", Key::PageDown},
    {"right", Key::Right}, {"left", Key::Left}, {"down", Key::Down}, {"up", Key::Up},
    {"keypadenter", Key::KeypadEnter}, {"leftcontrol", Key::LeftControl}, {"leftshift", Key::LeftShift},
    {"leftalt", Key::LeftAlt}, {"rightcontrol", Key::RightControl}, {"rightshift", Key::RightShift},
    {"rightalt", Key::RightAlt},
};
}  // namespace

// Case does not matter. Letters, 1 to 9 and the function keys are found by counting from the first
// of their run, so those keys must be numbered in sequence. Nullopt for a name that matches
// nothing.
std::optional<Key> keyFromName(std::string_view name) {
    const std::string n = lower(name);
    if (n.size() == 1 && n[0] >= 'a' && n[0] <= 'z') return Key(int(Key::A) + (n[0] - 'a'));
    if (n.size() == 1 && n[0] >= '1' && n[0] <= '9') return Key(int(Key::Alpha1) + (n[0] - '1'));
    // Apart from the other digits because SDL numbers 0 after 9.
    if (n == "0") return Key::Alpha0;
    if (n.size() >= 2 && n.size() <= 3 && n[0] == 'f' && std::isdigit(static_cast<unsigned char>(n[1]))) {
        const int f = std::atoi(n.c_str() + 1);
        // Comparing the number written back refuses extra characters: "f5" gives F1 + 4, while
        // "f05" and "f1x" do not match.
        if (f >= 1 && f <= 12 && std::to_string(f) == n.substr(1)) return Key(int(Key::F1) + f - 1);
    }
    for (const NamedKey& k : kNamedKeys)
        if (n == k.name) return k.key;
    return std::nullopt;
}

// The table is built on the first call and never changed, so the returned views stay valid. The
// names read back through keyFromName() to the same key. A key without a name, or one out of
// range, gives an empty view.
std::string_view keyName(Key key) {
    static const std::array<std::string, kKeyCount> names = [] {
        std::array<std::string, kKeyCount> out;
        for (int i = 0; i < 26; ++i) out[size_t(int(Key::A) + i)] = std::string(1, char('A' + i));
        for (int i = 0; i < 9; ++i) out[size_t(int(Key::Alpha1) + i)] = std::string(1, char('1' + i));
        out[size_t(Key::Alpha0)] = "0";
        for (int i = 0; i < 12; ++i) out[size_t(int(Key::F1) + i)] = "F" + std::to_string(i + 1);
        const std::pair<Key, const char*> rest[] = {
            {Key::Return, "Return"}, {Key::Escape, "Escape"}, {Key::Backspace, "Backspace"}, {Key::Tab, "Tab"},
            {Key::Space, "Space"}, {Key::Home, "Home"}, {Key::PageUp, "PageUp"}, {Key::Delete, "Delete"},
            {Key::End, "End"}, {Key::PageDown, "PageDown"}, {Key::Right, "Right"}, {Key::Left, "Left"},
            {Key::Down, "Down"}, {Key::Up, "Up"}, {Key::KeypadEnter, "KeypadEnter"},
            {Key::LeftControl, "LeftControl"}, {Key::LeftShift, "LeftShift"}, {Key::LeftAlt, "LeftAlt"},
            {Key::RightControl, "RightControl"}, {Key::RightShift, "RightShift"}, {Key::RightAlt, "RightAlt"},
        };
        for (auto& [k, n] : rest) out[size_t(k)] = n;
        return out;
    }();
    const int i = int(key);
    return i > 0 && i < kKeyCount ? std::string_view(names[size_t(i)]) : std::string_view();
}

}  // namespace eng
