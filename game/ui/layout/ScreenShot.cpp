#include "game/ui/layout/ScreenShot.h"

#include <ctime>
#include <vector>

#include "engine/host/Platform.h"
#include "engine/input/Input.h"
#include "engine/io/Log.h"
#include "engine/reflect/Reflect.h"
#include "engine/render/Renderer.h"
#include "engine/scene/World.h"

namespace game {

namespace {
std::vector<std::string>& pending() {
    static std::vector<std::string> files;
    return files;
}
}  // namespace

void ScreenShot::Awake() { eng::world().markPersistent(&gameObject()); }

void ScreenShot::Update() {
    if (eng::Input::getKeyDown(kc)) ScreenShotEvent();
}

std::string ScreenShot::FileName(int hour, int minute, int second) const {
    const glm::ivec2 screen = eng::Platform::screenSize();
    return prefix + ToString(channelType) + "_" + std::to_string(screen.x) + "X" + std::to_string(screen.y) + "_" +
           std::to_string(hour) + "_" + std::to_string(minute) + "_" + std::to_string(second) + ".png";
}

void ScreenShot::ScreenShotEvent() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    pending().push_back(FileName(local.tm_hour, local.tm_min, local.tm_sec));
    ++i;
}

void ScreenShot::ScreenShotEvent(const std::string& fileName) {
    pending().push_back(fileName + ".png");
    ++i;
}

void ScreenShot::TakePending(eng::Renderer& renderer) {
    auto& files = pending();
    for (const std::string& file : files) {
        if (renderer.capturePng(file)) eng::log::info("screen shot: " + file);
        else eng::log::error("screen shot failed: " + file);
    }
    files.clear();
}

TRICKDOOR_REFLECT(ScreenShot) {
    t.field("prefix", &ScreenShot::prefix);
    t.field("channelType", &ScreenShot::channelType);
    t.field("i", &ScreenShot::i);
    t.operation("ScreenShotEvent", static_cast<void (ScreenShot::*)()>(&ScreenShot::ScreenShotEvent));
}

}  // namespace game
