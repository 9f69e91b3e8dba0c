#include "game/GameRunner.h"

#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "engine/host/App.h"
#include "engine/host/EngineContext.h"
#include "engine/host/HeadlessDriver.h"
#include "engine/host/Platform.h"
#include "engine/host/SceneManager.h"
#include "engine/io/Log.h"
#include "engine/io/Preferences.h"
#include "engine/io/Resources.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Loader.h"
#include "engine/scene/World.h"
#include "engine/ui/UISystem.h"
#include "game/core/GameCtrl.h"
#include "game/core/LevelReload.h"
#include "game/core/UConst.h"
#include "game/platform/account/SimulatedIdentityService.h"
#include "game/platform/ads/SDKManagerV2.h"
#include "game/ui/layout/ScreenShot.h"
#include "game/ui/panels/StartPanel.h"

namespace game {

namespace {

// The first scene of a build is data: "Launcher" (the studio logo); --launcher names another.
const char* const kLauncherScene = "Launcher";
std::string launcherScene(const eng::CommandLine& cl) {
    if (cl.launcher == "video") return "LauncherVideo";
    if (cl.launcher == "hykb") return "LauncherHYKB";
    return kLauncherScene;
}
// The preferences folder made for one headless run, removed after it; one per engine context.
struct HeadlessPrefs {
    std::filesystem::path folder;
};
const char* const kMainScene = "Main";

// A fresh folder of its own for each headless run, also for several runs of one process at once.
// Should none be made, the preferences are kept in memory only: never in the player's folder.
std::filesystem::path makeHeadlessFolder(eng::Log& log) {
    std::error_code ec;
    const std::filesystem::path temp = std::filesystem::temp_directory_path(ec);
    std::string pattern = (temp / ("trickdoor-headless-" + std::to_string(::getpid()) + "-XXXXXX")).string();
    if (ec || ::mkdtemp(pattern.data()) == nullptr)
        log.problem("headless run: no temporary folder for the preferences (" + std::string(std::strerror(errno)) +
                          "), they are not kept");
    return pattern;
}

// --language for one of the shipped languages also becomes the player's choice, so a run asked
// for in Chinese is in Chinese even when another language was chosen before.
void applyLanguageChoice(eng::EngineContext& engine, const std::string& name) {
    if (name.empty()) return;
    const auto language = eng::systemLanguageFromName(name);
    if (!language) return;  // the platform already said why
    const char* stored = nullptr;
    switch (*language) {
        case eng::SystemLanguage::Chinese:
        case eng::SystemLanguage::ChineseSimplified: stored = "Chinese"; break;
        case eng::SystemLanguage::ChineseTraditional: stored = "ChineseTraditional"; break;
        case eng::SystemLanguage::English: stored = "English"; break;
        default: return;  // a first run picks English for it; a stored choice stays
    }
    engine.prefs.setString(UConst::Key_SystemLanguage, stored);
}

std::string firstScene(const eng::CommandLine& cl, bool skipLauncher) {
    const bool straightIn = skipLauncher || !cl.level.empty();
    return straightIn ? kMainScene : launcherScene(cl);
}

void startScene(eng::EngineContext& engine, const eng::CommandLine& cl, bool skipLauncher) {
    if (!engine.scenes.loadScene(firstScene(cl, skipLauncher))) return;
    if (cl.level.empty()) return;
    // Start-up first (catalogue, progress, start panel), then the level over it.
    engine.world.runStarts();
    startLevel(engine, cl.level);
}

}  // namespace

void setupRun(eng::EngineContext& engine, const eng::CommandLine& cl) {
    // Also for the main scene's root, which reads it again. Runs on several threads find it set
    // before they started and only read it.
    const char* logSetting = std::getenv("TRICKDOOR_LOG");
    if (cl.log && !(logSetting && std::strcmp(logSetting, "on") == 0)) ::setenv("TRICKDOOR_LOG", "on", 1);
    engine.log.setLevelFromEnv();
    engine.log.info("resources: " + engine.resources.root().string());
    std::filesystem::path prefs = eng::Preferences::defaultFile(engine.log);
    // A replay that is one of several jobs plays on preferences of its own even when
    // TRICKDOOR_DATA_DIR names a folder: the jobs must not share a file.
    if (cl.headless && (cl.jobs > 1 || !std::getenv("TRICKDOOR_DATA_DIR"))) {
        const std::filesystem::path folder = makeHeadlessFolder(engine.log);
        engine.local<HeadlessPrefs>().folder = folder;
        prefs = folder / "prefs.json";
    }
    engine.prefs.open(prefs);
    applyLanguageChoice(engine, cl.language);
    SimulatedIdentityService::SetAnswerOverride(engine, cl.fcmAnswer);
    if (!SDKManagerV2::SetAdsOverride(engine, cl.ads))
        engine.log.error("--ads: no ad network \"" + cl.ads + "\" (topon, topon-fail, admob, tapadn, none)");
}

void finishRun(eng::EngineContext& engine) {
    std::filesystem::path& folder = engine.local<HeadlessPrefs>().folder;
    if (folder.empty()) return;
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
    folder.clear();
}

bool startLevel(eng::EngineContext& engine, const std::string& levelName) {
    GameCtrl* gc = GameCtrl::Instance(engine.world);
    int id = 0;
    const auto& names = GameCtrl::LevelNames();
    for (size_t i = 0; i < names.size(); ++i)
        if (names[i] == levelName) id = int(i) + 1;
    if (id == 0 || !gc->GetLevelData(id)) {
        engine.log.error("--level: no level named \"" + levelName + "\" in the catalogue");
        return false;
    }
    engine.log.info("--level: " + levelName);
    // From the menus, or over the result of the level before (a chain of replays).
    const bool fromResult = gc->GameState() == EGameState::GameResult;
    gc->LoadLevel(id, [gc, fromResult] {
        gc->ShowPlayPanel(fromResult ? EPanelType::Result : EPanelType::Start);
        if (StartPanel* start = gc->startPanel.get()) start->Hide();
    });
    return true;
}

int runHeadless(eng::EngineContext& engine, const eng::CommandLine& commandLine, std::function<void(int frame)> perFrame) {
    eng::CommandLine cl = commandLine;
    cl.headless = true;
    eng::HeadlessDriver driver(engine, cl);
    setupRun(engine, cl);
    if (!cl.screenshot.empty()) engine.log.warning("--screenshot needs a window; a headless run draws nothing");
    startScene(engine, cl, cl.launcher.empty());  // a launcher asked for by name plays headless too
    if (perFrame) driver.setFrameHook([&perFrame](uint64_t frame) { perFrame(int(frame)); });
    std::optional<int> frames = cl.frames;
    if (!frames && !perFrame) frames = kDefaultHeadlessFrames;
    const int code = driver.run(frames);
    engine.log.info("headless run: " + std::to_string(driver.framesRun()) + " frames");
    engine.world.clear();
    finishRun(engine);
    return code;
}

int runWindowed(eng::EngineContext& engine, const eng::CommandLine& commandLine, std::function<void(int frame)> perFrame) {
    eng::CommandLine cl = commandLine;
    cl.headless = false;
    eng::App app(engine, cl);
    // The scene's files are read while the window is made, which is mostly waiting.
    engine.loader.readAhead("Scene/" + firstScene(cl, cl.exitAfterFirstFrame));
    if (!app.open()) return 1;
    setupRun(engine, cl);
    app.setDrawHook([&engine] {
        eng::Renderer& r = engine.renderer();
        engine.renderSystem.drawWorld(r);
        engine.ui.draw(r);
        ScreenShot::TakePending(engine, r);
    });
    app.setFrameHook([&engine, &perFrame](uint64_t frame) {
        reloadLevelOnF5(engine);
        if (perFrame) perFrame(int(frame));
    });
    startScene(engine, cl, cl.exitAfterFirstFrame);  // start-up timing skips the logo's designed pause
    const int code = app.run();
    engine.world.clear();
    return code;
}

}  // namespace game
