// F12 saves the frame as it was drawn, into the pictures folder, and a fly tip says where.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "engine/host/EngineContext.h"
#include "engine/host/Frame.h"
#include "engine/input/Input.h"
#include "engine/render/SdlRenderer.h"
#include "engine/scene/World.h"
#include "game/ui/layout/ScreenShot.h"
#include "tests/engine/support/EngineFixture.h"

namespace game::test {
namespace {

// All pixels of a PNG, or nothing.
std::vector<uint32_t> pixels(const std::filesystem::path& path, glm::ivec2& size) {
    SDL_Surface* loaded = IMG_Load(path.string().c_str());
    if (!loaded) return {};
    // Both pictures are converted to one 32-bit format, so the comparison does not depend on how
    // the PNG stores its colours.
    SDL_Surface* s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(loaded);
    size = {s->w, s->h};
    std::vector<uint32_t> out;
    // A row may be longer in memory than its visible pixels, so the step from row to row is the
    // pitch, turned from bytes into 4-byte pixels.
    for (int y = 0; y < s->h; ++y)
        for (int x = 0; x < s->w; ++x) out.push_back(static_cast<const uint32_t*>(s->pixels)[y * (s->pitch / 4) + x]);
    SDL_FreeSurface(s);
    return out;
}

class ScreenShotCaptureTest : public eng::test::EngineFixture {
protected:
    void TearDown() override {
        // A variable that was not set before is removed again instead of being left empty, since
        // the two can mean different things.
        if (old_) setenv("XDG_PICTURES_DIR", old_->c_str(), 1);
        else unsetenv("XDG_PICTURES_DIR");
        engine().installRenderer(nullptr);
        std::error_code ec;
        // The error_code overload does not throw, so a failed removal cannot break the teardown.
        std::filesystem::remove_all(folder_, ec);
    }
    // The process id keeps test processes running at the same time out of each other's folder.
    std::filesystem::path folder_ = std::filesystem::temp_directory_path() / ("trickdoor-shots-" + std::to_string(::getpid()));
    // The old value is copied when the fixture is built, before a test body calls setenv, which
    // may invalidate the pointer from getenv.
    std::optional<std::string> old_ = std::getenv("XDG_PICTURES_DIR") ? std::optional<std::string>(std::getenv("XDG_PICTURES_DIR")) : std::nullopt;
};

TEST_F(ScreenShotCaptureTest, F12WritesThePictureOfTheFrameIntoThePicturesFolder) {
    setenv("XDG_PICTURES_DIR", folder_.string().c_str(), 1);
    auto owned = eng::SdlRenderer::createOffscreen(320, 180);
    ASSERT_TRUE(owned);
    // The reference stays valid after the move below, because only the ownership passes to the
    // engine and the renderer itself stays where it is.
    eng::Renderer& r = *owned;
    engine().installRenderer(std::move(owned));
    auto* shot = world().createObject("ScreenShot")->AddComponent<ScreenShot>();
    shot->kcName = "F12";
    // Awake turns the key name into a key code, so it is called after kcName has been set.
    shot->Awake();
    EXPECT_EQ(shot->kc, eng::Key::F12);

    engine().input.injectKeyDown(eng::Key::F12);
    engine().frame.run(0.02f);
    engine().input.injectKeyUp(eng::Key::F12);
    // The key press only registers a request; the picture is taken later by TakePending.
    EXPECT_EQ(shot->i, 1);

    // A frame with something in it, then the capture as the host takes it after drawing.
    r.beginFrame({0.2f, 0.3f, 0.5f, 1});
    const glm::vec2 quad[4] = {{40, 30}, {200, 30}, {200, 120}, {40, 120}};
    r.fillQuad(quad, {1, 0.5f, 0, 1});
    // The capture has to happen between beginFrame and endFrame, while the drawn picture is still
    // there.
    const auto written = ScreenShot::TakePending(engine(), r);
    ASSERT_EQ(written.size(), 1u);
    EXPECT_EQ(written[0].parent_path(), folder_ / "TrickDoor");
    const auto reference = folder_ / "reference.png";
    // Taken from the same frame, the reference must match the screenshot pixel for pixel.
    ASSERT_TRUE(r.capturePng(reference.string()));
    r.endFrame();

    glm::ivec2 shotSize{0}, refSize{0};
    const auto a = pixels(written[0], shotSize);
    const auto b = pixels(reference, refSize);
    // Two files that failed to load would both give empty vectors and compare equal, so this is
    // ruled out first.
    ASSERT_FALSE(a.empty());
    EXPECT_EQ(shotSize, glm::ivec2(320, 180));
    EXPECT_EQ(shotSize, refSize);
    // Comparing inside EXPECT_TRUE keeps a failure from printing the pixel vectors.
    EXPECT_TRUE(a == b);
    // Nothing more is pending.
    EXPECT_TRUE(ScreenShot::TakePending(engine(), r).empty());
}

TEST_F(ScreenShotCaptureTest, ANameGivenInCodeStaysInTheCaptureFolder) {
    auto* shot = world().createObject("ScreenShot")->AddComponent<ScreenShot>();
    setenv("XDG_PICTURES_DIR", folder_.string().c_str(), 1);
    auto owned = eng::SdlRenderer::createOffscreen(64, 64);
    ASSERT_TRUE(owned);
    eng::Renderer& r = *owned;
    engine().installRenderer(std::move(owned));
    shot->ScreenShotEvent("../../etc/escape");
    r.beginFrame({0, 0, 0, 1});
    const auto written = ScreenShot::TakePending(engine(), r);
    r.endFrame();
    ASSERT_EQ(written.size(), 1u);
    // Of the given path just the last part, "escape", is kept; the extension is added and the file
    // lands in the usual folder.
    EXPECT_EQ(written[0], folder_ / "TrickDoor" / "escape.png");
}

}  // namespace
}  // namespace game::test
