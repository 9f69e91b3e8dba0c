#pragma once
// The windowed main loop: an SDL window with the SDL renderer, the event pump feeding input,
// frames paced to the target frame rate by sleeping, F11 for full screen.
#include <cstdint>
#include <functional>
#include <glm/glm.hpp>
#include <optional>
#include <string_view>

#include "engine/host/CommandLine.h"

struct SDL_Window;

namespace eng {

class EngineContext;
class UnchangedFrameSkipper;

class App {
public:
    // The window of that context's game.
    App(EngineContext& engine, CommandLine commandLine);
    ~App();
    App(const App&) = delete;
    App& operator=(const App&) = delete;

    // Draws a frame's content; the loop begins the frame (clearing to the clear colour) before
    // and presents after. By default it draws the world, then the UI.
    using DrawHook = std::function<void()>;
    void setDrawHook(DrawHook hook) { draw_ = std::move(hook); }
    // By default the main camera's background.
    void setClearColor(glm::vec4 color) { clearColor_ = color; }
    // Runs before each frame, with the number of frames already run.
    using FrameHook = std::function<void(uint64_t frame)>;
    void setFrameHook(FrameHook hook) { frameHook_ = std::move(hook); }

    // Opens the window, renderer and audio; false (with an error line) when SDL cannot.
    bool open();
    // Runs until the window closes, Platform::quit(), --frames or --screenshot ends it.
    // Returns the exit code: 0, or 1 when the window could not open or the screenshot failed.
    int run();

    SDL_Window* window() const { return window_; }
    uint64_t framesRun() const { return framesRun_; }

    // True when the window should draw with SDL's software renderer: asked for, named by
    // SDL_RENDER_DRIVER, or Auto on a machine without a graphics device, where OpenGL would be
    // Mesa's software rasteriser: slower, and many times bigger in memory than SDL's own.
    static bool drawsInSoftware(RendererChoice choice, std::string_view sdlRenderDriver, bool graphicsDevice);
    // False on a Linux desktop with no GPU device node (a server, a container, Xvfb).
    static bool hasGraphicsDevice();

    static constexpr glm::ivec2 kDefaultSize{1280, 720};
    static constexpr int kScreenshotFrameDefault = 10;  // a few frames, so fades and layout settle

private:
    void pumpEvents();
    void drawFrame();
    void updateScreenSize();
    void startControllers();
    void shutdown();

    EngineContext& engine_;
    CommandLine commandLine_;
    SDL_Window* window_ = nullptr;
    UnchangedFrameSkipper* skipper_ = nullptr;  // the installed renderer, while the window is open
    bool sdlStarted_ = false;
    bool controllersStarted_ = false;
    bool closeRequested_ = false;
    DrawHook draw_;
    FrameHook frameHook_;
    std::optional<glm::vec4> clearColor_;
    uint64_t framesRun_ = 0;
    bool captureThisFrame_ = false;
    bool captureFailed_ = false;
};

}  // namespace eng
