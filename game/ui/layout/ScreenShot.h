#pragma once
// Development tool for store pictures: a key press saves a screen capture with a descriptive name
// (prefix, channel, screen size, local time). Captures are taken while the frame is drawn.
#include <string>

#include "engine/input/Key.h"
#include "engine/scene/Component.h"
#include "game/core/EChannelType.h"

namespace eng {
class Renderer;
}

namespace game {

class ScreenShot : public eng::Component {
public:
    std::string prefix;
    EChannelType channelType = EChannelType::None;
    eng::Key kc = eng::Key::S;
    int i = 0;

    void Awake() override;
    void Update() override;
    void ScreenShotEvent();
    void ScreenShotEvent(const std::string& fileName);

    // The descriptive name for a capture at hour:minute:second.
    std::string FileName(int hour, int minute, int second) const;

    // Called by the host while the frame is drawn, after the world and the UI: writes the
    // captures asked for since the last frame.
    static void TakePending(eng::Renderer& renderer);
};

}  // namespace game
