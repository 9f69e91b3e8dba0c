#pragma once
// Development tool for store pictures: a key press saves a screen capture with a descriptive name
// (prefix, channel, screen size, local time). Captures are taken while the frame is drawn, after
// the world and the UI, into the player's pictures folder (XDG_PICTURES_DIR, the user-dirs file,
// ~/Pictures) under "TrickDoor", or the game's data folder when there is none; a fly tip tells
// where the file went.
#include <filesystem>
#include <string>
#include <vector>

#include "engine/input/Key.h"
#include "engine/scene/Component.h"
#include "game/core/EChannelType.h"

namespace eng {
class EngineContext;
class Log;
class Renderer;
}

namespace game {

class ScreenShot : public eng::Component {
public:
    std::string prefix;
    EChannelType channelType = EChannelType::None;
    eng::Key kc = eng::Key::S;
    std::string kcName;  // the key by name as scenes write it ("F12"); empty keeps kc
    int i = 0;

    void Awake() override;
    void Update() override;
    void ScreenShotEvent();
    void ScreenShotEvent(const std::string& fileName);

    // The descriptive name for a capture at hour:minute:second.
    std::string FileName(int hour, int minute, int second) const;

    // Called by the host while the frame is drawn, after the world and the UI: writes the
    // captures asked for since the last frame. Returns the files written.
    static std::vector<std::filesystem::path> TakePending(eng::EngineContext& engine, eng::Renderer& renderer);
    // Where captures go: the pictures folder's "TrickDoor", else the data folder's "Screenshots".
    static std::filesystem::path CaptureFolder(eng::Log& log);
};

}  // namespace game
