#include "game/ui/layout/ScreenShot.h"

#include <cstdlib>
#include <ctime>
#include <fstream>
#include <vector>

#include "engine/host/EngineContext.h"
#include "engine/io/Preferences.h"
#include "game/ui/framework/UIManager.h"

#include "engine/host/Platform.h"
#include "engine/input/Input.h"
#include "engine/io/Log.h"
#include "engine/reflect/Reflect.h"
#include "engine/render/Renderer.h"
#include "engine/scene/World.h"

namespace game {

namespace {
struct PendingShots {
    std::vector<std::string> files;  // names only: they go into the capture folder
};

// XDG_PICTURES_DIR from the environment or the user-dirs file ("$HOME/Pictures" style).
std::filesystem::path picturesFolder() {
    const char* home = std::getenv("HOME");
    // Undoes the shell style of the user-dirs file: outer quotes go first, then a leading $HOME
    // (five characters) is replaced. With HOME=/home/u, "$HOME/Pictures" in quotes becomes
    // /home/u/Pictures.
    auto expand = [home](std::string v) {
        if (v.size() >= 2 && v.front() == '"' && v.back() == '"') v = v.substr(1, v.size() - 2);
        if (v.rfind("$HOME", 0) == 0) v = std::string(home ? home : "") + v.substr(5);
        return v;
    };
    // The first source that answers wins: the environment variable, the user-dirs file, then a
    // Pictures folder that already exists. An empty path means none was found, and CaptureFolder
    // falls back to the data folder.
    if (const char* env = std::getenv("XDG_PICTURES_DIR"); env && *env) return expand(env);
    if (!home || !*home) return {};
    std::filesystem::path config = std::filesystem::path(home) / ".config";
    if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg && *xdg) config = xdg;
    std::ifstream dirs(config / "user-dirs.dirs");
    for (std::string line; std::getline(dirs, line);) {
        const std::string key = "XDG_PICTURES_DIR=";
        if (line.rfind(key, 0) == 0) return expand(line.substr(key.size()));
    }
    std::error_code ec;
    const std::filesystem::path pictures = std::filesystem::path(home) / "Pictures";
    if (std::filesystem::is_directory(pictures, ec)) return pictures;
    return {};
}
}  // namespace

std::filesystem::path ScreenShot::CaptureFolder(eng::Log& log) {
    const std::filesystem::path pictures = picturesFolder();
    std::error_code ec;
    if (!pictures.empty() && pictures.is_absolute()) {
        const auto folder = pictures / "TrickDoor";
        std::filesystem::create_directories(folder, ec);
        if (!ec) return folder;
    }
    const auto folder = eng::Preferences::defaultFile(log).parent_path() / "Screenshots";
    ec.clear();
    std::filesystem::create_directories(folder, ec);
    return folder;
}

void ScreenShot::Awake() {
    world().markPersistent(&gameObject());
    if (kcName.empty()) return;
    if (const auto key = eng::keyFromName(kcName)) kc = *key;
    else engine().log.error("ScreenShot: no key named \"" + kcName + "\"");
}

void ScreenShot::Update() {
    if (engine().input.getKeyDown(kc)) ScreenShotEvent();
}

// Numbers are not padded: 1920x1080 at 9:05:07 ends in "_1920X1080_9_5_7.png".
std::string ScreenShot::FileName(int hour, int minute, int second) const {
    const glm::ivec2 screen = engine().platform.screenSize();
    return prefix + ToString(channelType) + "_" + std::to_string(screen.x) + "X" + std::to_string(screen.y) + "_" +
           std::to_string(hour) + "_" + std::to_string(minute) + "_" + std::to_string(second) + ".png";
}

void ScreenShot::ScreenShotEvent() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    engine().local<PendingShots>().files.push_back(FileName(local.tm_hour, local.tm_min, local.tm_sec));
    ++i;
}

void ScreenShot::ScreenShotEvent(const std::string& fileName) {
    // Only a name: a capture never lands outside the capture folder.
    const std::string name = std::filesystem::path(fileName).filename().string();
    if (name.empty() || name == "." || name == "..") {
        engine().log.error("screen shot: no file name in \"" + fileName + "\"");
        return;
    }
    engine().local<PendingShots>().files.push_back(name + ".png");
    ++i;
}

std::vector<std::filesystem::path> ScreenShot::TakePending(eng::EngineContext& engine, eng::Renderer& renderer) {
    std::vector<std::filesystem::path> written;
    auto& files = engine.local<PendingShots>().files;
    if (files.empty()) return written;
    const std::filesystem::path folder = CaptureFolder(engine.log);
    for (const std::string& file : files) {
        const std::filesystem::path path = folder / file;
        if (renderer.capturePng(path.string())) {
            engine.log.info("screen shot: " + path.string());
            written.push_back(path);
        } else {
            engine.log.error("screen shot failed: " + path.string());
        }
    }
    files.clear();
    // Told after the capture, so the tip is not in the picture.
    if (!written.empty()) {
        if (UIManager* ui = engine.world.findFirst<UIManager>())
            ui->ShowFlyTip("Screenshot: " + written.back().string(), 2.5f);
    }
    return written;
}

TRICKDOOR_REFLECT(ScreenShot) {
    t.field("prefix", &ScreenShot::prefix);
    t.field("channelType", &ScreenShot::channelType);
    // Scene data fills kcName under the name "kc"; Awake translates it into the key that Update
    // polls.
    t.field("kc", &ScreenShot::kcName);
    t.field("i", &ScreenShot::i);
    // The cast picks the overload without arguments, since the bare name would be ambiguous.
    t.operation("ScreenShotEvent", static_cast<void (ScreenShot::*)()>(&ScreenShot::ScreenShotEvent));
}

}  // namespace game
