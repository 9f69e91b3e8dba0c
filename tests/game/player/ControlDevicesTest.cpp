// The desktop's keys and game controller are presses of the on-screen buttons: whatever a level
// does to the buttons, the same moves made with a finger, with keys or with a pad give the
// character the same input.
#include <array>
#include "engine/host/EngineContext.h"
#include <iterator>
#include <string>
#include <tuple>
#include <functional>
#include <ostream>

#include "tests/game/player/PlayerFixture.h"

namespace game::test {
namespace {

enum class Place { Left, Right, Jump };
enum class Device { Button, Key, Pad };

struct Twist {
    const char* name;
    std::function<void(UnitCtrl&, PlayPanel&)> apply;
    // The button a finger uses for each place under this twist (the jump place may hold the
    // gravity button instead).
    std::function<eng::Component*(UnitCtrl&, Place)> fingerAt;
};

eng::Component* ownButton(UnitCtrl& c, Place p) {
    switch (p) {
    case Place::Left: return c.leftButton.get();
    case Place::Right: return c.rightButton.get();
    case Place::Jump: return c.jumpButton.get();
    }
    return nullptr;
}

const Twist kTwists[] = {
    {"none", [](UnitCtrl&, PlayPanel&) {}, ownButton},
    {"reverse", [](UnitCtrl& c, PlayPanel&) { c.reverse = -1; }, ownButton},
    {"moveBug", [](UnitCtrl& c, PlayPanel&) { c.AddMoveBugEvent(); }, ownButton},
    {"disabled", [](UnitCtrl& c, PlayPanel&) { c.EnableCtrlBtn(false); }, ownButton},
    {"hidden",
     [](UnitCtrl& c, PlayPanel&) {
         for (ButtonPress* b : {c.leftButton.get(), c.rightButton.get(), c.jumpButton.get()}) b->gameObject().SetActive(false);
         c.ResetMoveBtn();
     },
     ownButton},
    {"swapped", [](UnitCtrl&, PlayPanel& p) { p.SetCrlBtnPosWorng(); },
     [](UnitCtrl& c, Place p) -> eng::Component* {
         // The right button stands in the left place, the jump button in the right one, the
         // left button where jump was.
         switch (p) {
         case Place::Left: return c.rightButton.get();
         case Place::Right: return c.jumpButton.get();
         case Place::Jump: return c.leftButton.get();
         }
         return nullptr;
     }},
    {"brokenJump",
     [](UnitCtrl& c, PlayPanel&) {
         c.jumpButton->gameObject().SetActive(false);
         c.reverseGravityButton->gameObject().SetActive(true);
     },
     [](UnitCtrl& c, Place p) -> eng::Component* {
         return p == Place::Jump ? static_cast<eng::Component*>(c.reverseGravityButton.get()) : ownButton(c, p);
     }},
};

// What the character got: the axis at four moments, the jumps and the gravity flips asked for.
struct Outcome {
    float holdingLeft, afterLeft, holdingRight, afterRight;
    int jumps, flips;
    bool operator==(const Outcome&) const = default;
};
std::ostream& operator<<(std::ostream& os, const Outcome& o) {
    return os << "{left " << o.holdingLeft << ", after " << o.afterLeft << ", right " << o.holdingRight << ", after "
              << o.afterRight << ", jumps " << o.jumps << ", flips " << o.flips << "}";
}

class ControlDevicesTest : public PlayerFixture {
protected:
    void SetUp() override {
        PlayerFixture::SetUp();
        ctrl = controls();
        panel = GameCtrl::Instance(world())->playPanel.get();
        ctrl->reverseGravityButton->gameObject().SetActive(false);  // shown only by gravity levels
        settle();
    }

    void set(Device d, const Twist& twist, Place place, bool down) {
        switch (d) {
        case Device::Button: {
            eng::Component* b = twist.fingerAt(*ctrl, place);
            if (auto* press = dynamic_cast<ButtonPress*>(b)) down ? PlayerFixture::down(press) : up(press);
            if (auto* tap = dynamic_cast<ButtonDown*>(b)) down ? PlayerFixture::down(tap) : up(tap);
            break;
        }
        case Device::Key: {
            const eng::Key k = place == Place::Left ? eng::Key::Left : place == Place::Right ? eng::Key::D : eng::Key::Space;
            down ? engine().input.injectKeyDown(k) : engine().input.injectKeyUp(k);
            break;
        }
        case Device::Pad: {
            const eng::PadButton b = place == Place::Left    ? eng::PadButton::DpadLeft
                                     : place == Place::Right ? eng::PadButton::StickRight
                                                             : eng::PadButton::A;
            down ? engine().input.injectPadButtonDown(b) : engine().input.injectPadButtonUp(b);
            break;
        }
        }
    }

    Outcome play(Device d, const Twist& twist) {
        twist.apply(*ctrl, *panel);
        JumpCounter jumps;
        jumps.listen(world());
        int flips = 0;
        ctrl->reverseGravityButton->onButtonDown.AddListener([&] { ++flips; });
        Outcome o{};
        set(d, twist, Place::Left, true);
        frames(20);
        o.holdingLeft = ctrl->axis.x;
        set(d, twist, Place::Left, false);
        frames(10);
        o.afterLeft = ctrl->axis.x;
        // A tap that goes down and up between two frames.
        set(d, twist, Place::Jump, true);
        set(d, twist, Place::Jump, false);
        frames(30);
        set(d, twist, Place::Right, true);
        frames(10);
        o.holdingRight = ctrl->axis.x;
        set(d, twist, Place::Right, false);
        frames(5);
        o.afterRight = ctrl->axis.x;
        o.jumps = jumps.count;
        o.flips = flips;
        return o;
    }

    UnitCtrl* ctrl = nullptr;
    PlayPanel* panel = nullptr;
};

// What each twist does to the player, whatever the device: the same outcome for all three.
const Outcome kExpected[] = {
    {-1, 0, 1, 0, 1, 0},   // none (the jump is a tap down and up between two frames)
    {1, 0, -1, 0, 1, 0},   // reverse
    {-1, -1, 1, 1, 1, 0},  // moveBug: the direction stays latched after letting go
    {0, 0, 0, 0, 0, 0},    // disabled
    {0, 0, 0, 0, 0, 0},    // hidden
    {1, 0, 0, 0, 1, 0},    // swapped: the left place runs right, the right place jumps
    {-1, 0, 1, 0, 0, 1},   // brokenJump: the jump place flips gravity
};
static_assert(std::size(kExpected) == std::size(kTwists));

class ControlTwistTest : public ControlDevicesTest, public ::testing::WithParamInterface<std::tuple<size_t, Device>> {};

TEST_P(ControlTwistTest, GivesTheSameInputFromAFingerAKeyAndAPad) {
    const auto [twist, device] = GetParam();
    EXPECT_EQ(play(device, kTwists[twist]), kExpected[twist]);
}

INSTANTIATE_TEST_SUITE_P(TwistsAndDevices, ControlTwistTest,
                         ::testing::Combine(::testing::Range<size_t>(0, std::size(kTwists)),
                                            ::testing::Values(Device::Button, Device::Key, Device::Pad)),
                         [](const auto& info) {
                             const Device d = std::get<1>(info.param);
                             return std::string(kTwists[std::get<0>(info.param)].name) +
                                    (d == Device::Button ? "_finger" : d == Device::Key ? "_key" : "_pad");
                         });

}  // namespace
}  // namespace game::test
