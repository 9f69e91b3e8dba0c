#pragma once
// A clean engine plus the game's surroundings: preferences in a temporary file, a log capture.
#include <filesystem>
#include "engine/host/EngineContext.h"
#include <fstream>
#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSystem.h"
#include "engine/host/Platform.h"
#include "engine/host/SceneManager.h"
#include "engine/input/Input.h"
#include "engine/io/Log.h"
#include "engine/io/Preferences.h"
#include "engine/io/Resources.h"
#include "engine/scene/Loader.h"
#include "game/core/UConst.h"
#include "tests/engine/io/TempFolder.h"
#include "tests/engine/support/EngineFixture.h"

namespace game::test {

class GameFixture : public eng::test::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        wasLogging_ = engine().log.enabled();
        engine().log.setEnabled(true);
        engine().audio.open(true);
        engine().prefs.open(temp_ / "prefs.json");
        log_ = std::make_unique<eng::LogCapture>(engine().log);
    }
    void TearDown() override {
        log_.reset();
        EngineFixture::TearDown();
        engine().log.setEnabled(wasLogging_);
    }
    // Resources come from a temporary folder for the rest of the test (the test's context goes
    // with it, and its root with it).
    void useTempResources() {
        std::filesystem::create_directories(res() / "Level");
        std::filesystem::create_directories(res() / "Prefab");
        std::filesystem::create_directories(res() / "Sound");
        std::filesystem::create_directories(res() / "Config");
        engine().resources.setRoot(res());
        engine().loader.clearCache();
        engine().audio.clearClips();
        UConst::ReloadUrls(engine());
    }
    std::filesystem::path res() const { return temp_ / "resources"; }
    void writeResource(const std::string& relative, const std::string& text) {
        std::ofstream(res() / relative, std::ios::binary) << text;
    }
    eng::LogCapture& log() { return *log_; }

    eng::test::TempFolder temp_;

private:
    std::unique_ptr<eng::LogCapture> log_;
    bool wasLogging_ = true;
};

// The game as its scene tests play it: headless and online, with the scenes, the platform and the
// input put back when the test ends.
class MainSceneFixture : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        engine().platform.reset();
        engine().platform.setHeadless(true);
        engine().platform.setNetworkOverride(eng::NetworkOverride::Online);
    }
    void TearDown() override {
        engine().scenes.reset();
        engine().platform.reset();
        engine().input.reset();
        GameFixture::TearDown();
    }
};

}  // namespace game::test
