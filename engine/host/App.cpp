#include "engine/host/App.h"
#include "engine/host/EngineContext.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <thread>

#include "engine/audio/AudioSystem.h"
#include "engine/host/Frame.h"
#include "engine/host/Platform.h"
#include "engine/host/SceneManager.h"
#include "engine/input/Input.h"
#include "engine/io/Log.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Renderer.h"
#include "engine/render/SdlRenderer.h"
#include "engine/render/UnchangedFrameSkipper.h"
#include "engine/time/Clock.h"
#include "engine/ui/UISystem.h"

namespace eng {

App::App(EngineContext& engine, CommandLine commandLine) : engine_(engine), commandLine_(std::move(commandLine)) {
    commandLine_.headless = false;
    engine_.platform.configure(commandLine_);
}

App::~App() { shutdown(); }

bool App::drawsInSoftware(RendererChoice choice, std::string_view sdlRenderDriver, bool graphicsDevice) {
    switch (choice) {
        case RendererChoice::Software: return true;
        case RendererChoice::Hardware: return false;
        case RendererChoice::Auto: break;
    }
    if (!sdlRenderDriver.empty()) return sdlRenderDriver == "software";
    return !graphicsDevice;
}

bool App::hasGraphicsDevice() {
#if defined(__linux__) && !defined(__ANDROID__)
    namespace fs = std::filesystem;
    std::error_code ec;
    for (const char* node : {"/dev/nvidia0", "/dev/dxg"})
        if (fs::exists(node, ec)) return true;
    for (fs::directory_iterator it("/dev/dri", ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (name.rfind("renderD", 0) == 0 || name.rfind("card", 0) == 0) return true;
    }
    return false;
#else
    return true;
#endif
}

bool App::open() {
    if (window_) return true;
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        engine_.log.error(std::string("SDL_Init failed: ") + SDL_GetError());
        return false;
    }
    sdlStarted_ = true;
    // SDL keeps the screen awake by default; the game asks for that itself (Platform::keepScreenOn).
    if (!engine_.platform.screenKeptOn()) SDL_EnableScreenSaver();
    const glm::ivec2 size = commandLine_.size.value_or(kDefaultSize);
    window_ = SDL_CreateWindow("Trick Door", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.x, size.y,
                               SDL_WINDOW_RESIZABLE);
    if (!window_) {
        engine_.log.error(std::string("SDL_CreateWindow failed: ") + SDL_GetError());
        return false;
    }
    const char* driver = std::getenv("SDL_RENDER_DRIVER");
    const bool software = drawsInSoftware(commandLine_.renderer, driver ? driver : "", hasGraphicsDevice());
    // SDL would otherwise put the software renderer's window surface on an OpenGL texture.
    if (software) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    auto renderer = SdlRenderer::createForWindow(engine_.log, window_, software);
    if (!renderer) return false;  // the renderer said why
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer->sdl(), &info) == 0) engine_.log.info(std::string("renderer: ") + info.name);
    // A still screen is not drawn again.
    auto skipper = std::make_unique<UnchangedFrameSkipper>(std::move(renderer));
    skipper_ = skipper.get();
    engine_.installRenderer(std::move(skipper));
    updateScreenSize();
    engine_.audio.open();
    return true;
}

// Game controllers come and go while the game runs, and SDL reports every pad, also those present
// at start, as an added device: the subsystem starts after the first frame is shown (looking for
// devices takes a few milliseconds), and no pad is missed. Without it the keys still play.
void App::startControllers() {
    controllersStarted_ = true;
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0)
        engine_.log.warning(std::string("game controllers unavailable: ") + SDL_GetError());
}

void App::updateScreenSize() {
    glm::ivec2 size = engine_.renderer().outputSize();
    if (size.x <= 0 || size.y <= 0) SDL_GetWindowSize(window_, &size.x, &size.y);
    engine_.platform.setScreenSize(size);
    // Pointer positions arrive in window coordinates: the canvas must map them over the window's size.
    glm::ivec2 window{0};
    SDL_GetWindowSize(window_, &window.x, &window.y);
    engine_.input.setScreenSize(window.x > 0 && window.y > 0 ? window : size);
}

void App::pumpEvents() {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        if (e.type == SDL_QUIT) closeRequested_ = true;
        if (e.type == SDL_WINDOWEVENT) {
            if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) updateScreenSize();
            // The window system may have lost what was on screen: the next frame is drawn again.
            if (skipper_) skipper_->invalidate();
        }
        if (e.type == SDL_CONTROLLERDEVICEADDED) {
            // The event names the device by index; everything after it names the pad by instance.
            SDL_GameController* pad = SDL_GameControllerOpen(e.cdevice.which);
            if (!pad) {
                engine_.log.warning(std::string("cannot open game controller: ") + SDL_GetError());
                continue;
            }
            e.cdevice.which = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad));
            engine_.log.info(std::string("game controller connected: ") + (SDL_GameControllerName(pad) ? SDL_GameControllerName(pad) : "?"));
        }
        if (e.type == SDL_CONTROLLERDEVICEREMOVED) {
            if (SDL_GameController* pad = SDL_GameControllerFromInstanceID(e.cdevice.which)) SDL_GameControllerClose(pad);
            engine_.log.info("game controller disconnected");
        }
        if (e.type == SDL_KEYDOWN && e.key.keysym.sym == SDLK_F11 && !e.key.repeat) {
            const bool full = SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP;
            SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
            continue;
        }
        engine_.input.handleSdlEvent(e);
    }
}

void App::drawFrame() {
    Renderer& r = engine_.renderer();
    r.beginFrame(clearColor_ ? *clearColor_ : engine_.renderSystem.clearColor());
    if (draw_) {
        draw_();
    } else {
        engine_.renderSystem.drawWorld(r);
        engine_.ui.draw(r);
    }
    if (captureThisFrame_) {
        // Read back before presenting: after the swap the back buffer holds nothing defined.
        if (r.capturePng(commandLine_.screenshot))
            engine_.log.info("screenshot: " + commandLine_.screenshot);
        else {
            engine_.log.error("screenshot failed: " + commandLine_.screenshot);
            captureFailed_ = true;
        }
    }
    r.endFrame();
}

int App::run() {
    if (!open()) {
        shutdown();
        return 1;
    }
    using Clock = std::chrono::steady_clock;
    const bool screenshot = !commandLine_.screenshot.empty();
    std::optional<int> lastFrame = commandLine_.frames;
    if (screenshot) lastFrame = std::max(1, commandLine_.frames.value_or(kScreenshotFrameDefault));

    auto previous = Clock::now();
    auto deadline = previous;
    bool first = true;
    while (!closeRequested_ && !engine_.platform.quitRequested() && (!lastFrame || int(framesRun_) < *lastFrame)) {
        const int fps = commandLine_.fps.value_or(engine_.time.targetFrameRate() > 0 ? engine_.time.targetFrameRate() : 60);
        const auto period = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / fps));

        pumpEvents();
        if (closeRequested_) break;
        if (frameHook_) frameHook_(framesRun_);

        const auto now = Clock::now();
        // A stall (a dragged window, a debugger) counts as a quarter second at most.
        float dt = first ? 1.0f / float(fps) : std::chrono::duration<float>(now - previous).count();
        dt = std::clamp(dt, 0.0f, 0.25f);
        previous = now;
        first = false;

        captureThisFrame_ = screenshot && lastFrame && int(framesRun_) + 1 == *lastFrame;
        engine_.scenes.setFrameRunning(true);
        // A minimised window is not drawn (nobody sees it); the game itself goes on.
        const bool minimised = (SDL_GetWindowFlags(window_) & SDL_WINDOW_MINIMIZED) != 0 && !captureThisFrame_;
        engine_.frame.run(dt, [this, minimised] {
            if (!minimised) drawFrame();
        });
        engine_.scenes.setFrameRunning(false);
        engine_.scenes.runPending();
        ++framesRun_;
        if (commandLine_.exitAfterFirstFrame) {
            std::fputs("first frame presented\n", stdout);  // scripts/measure-startup waits for it
            std::fflush(stdout);
            break;
        }
        if (!controllersStarted_) startControllers();

        // Sleep out the rest of the frame; a late frame starts the next at once without bursting.
        deadline = std::max(deadline + period, Clock::now() - period);
        std::this_thread::sleep_until(deadline);
    }
    shutdown();
    return captureFailed_ ? 1 : 0;
}

void App::shutdown() {
    if (window_) {
        engine_.installRenderer(nullptr);  // the SDL renderer goes before its window
        skipper_ = nullptr;
        SDL_DestroyWindow(window_);
        window_ = nullptr;
    }
    engine_.audio.close();
    if (sdlStarted_) {
        SDL_Quit();
        sdlStarted_ = false;
    }
}

}  // namespace eng
