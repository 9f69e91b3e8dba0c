// The video player on the fixture movie (four pictures at 8 fps, 0.5 s): timing by the real
// clock, what it draws where, its sound, and what a broken file does.
#include <gtest/gtest.h>
#include "engine/host/EngineContext.h"

#include <SDL.h>

#include <filesystem>
#include <fstream>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/host/Frame.h"
#include "engine/io/Log.h"
#include "engine/io/Resources.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/SdlRenderer.h"
#include "engine/time/Clock.h"
#include "engine/video/VideoPlayer.h"
#include "tests/engine/io/TempFolder.h"
#include "tests/engine/ui/UIFixture.h"

namespace eng {
namespace {

class VideoPlayerTest : public test::UIFixture {
protected:
    void SetUp() override {
        UIFixture::SetUp();
        wasLogging_ = engine().log.enabled();
        engine().log.setEnabled(true);
        oldRoot_ = engine().resources.root();
        // The fixture and damaged copies of it, as resources.
        std::filesystem::create_directories(temp_ / "Video");
        std::filesystem::copy_file("tests/assets/video/Bars.mp4", temp_ / "Video/Bars.mp4");
        std::filesystem::copy_file(oldRoot_ / "Video/Startup.mp4", temp_ / "Video/Startup.mp4");
        const auto bytes = std::filesystem::file_size(temp_ / "Video/Startup.mp4");
        std::filesystem::copy_file(temp_ / "Video/Startup.mp4", temp_ / "Video/Cut.mp4");
        std::filesystem::resize_file(temp_ / "Video/Cut.mp4", bytes / 2);
        std::ofstream(temp_ / "Video/Junk.mp4") << "not a movie";
        engine().resources.setRoot(temp_.path());
    }
    void TearDown() override {
        engine().log.setEnabled(wasLogging_);
        UIFixture::TearDown();
    }
    // A player filling a 64 x 64 area at the canvas's corner, recording how each play ended.
    VideoPlayer* player(const std::string& url) {
        GameObject* o = element("Video", {32, 32}, {64, 64});
        auto* v = o->AddComponent<VideoPlayer>();
        v->url = url;
        v->finished = [this](bool completed) { ends.push_back(completed); };
        return v;
    }
    void frames(int n, float dt) {
        for (int i = 0; i < n; ++i) engine().frame.run(dt);
    }

    std::vector<bool> ends;
    test::TempFolder temp_;
    std::filesystem::path oldRoot_;
    bool wasLogging_ = true;
};

TEST_F(VideoPlayerTest, PicturesFollowTheClockAtAnyFrameRate) {
    // At each frame rate: how many pictures have been shown after each frame, until the end.
    struct Case {
        float dt;
        std::vector<int> shown;  // after frames 1, 2, ...; the movie ends with the last
    };
    const Case cases[] = {
        {0.125f, {2, 3, 4, 4}},                   // one picture a frame; the last stays its own 1/8 s
        {0.25f, {2, 3}},                           // every other picture skipped, the end on time
        {1.0f / 16, {1, 2, 2, 3, 3, 4, 4, 4}},     // each picture for two frames
        {1.0f, {2}},                               // a long stall ends it at once
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("dt " + std::to_string(c.dt));
        ends.clear();
        VideoPlayer* v = player("Video/Bars");
        ASSERT_TRUE(v->Play());
        EXPECT_EQ(v->framesShown(), 1);  // the first picture is there before the first frame
        std::vector<int> shown;
        for (size_t i = 0; i < c.shown.size(); ++i) {
            EXPECT_TRUE(ends.empty()) << "ended early, after frame " << i;
            engine().frame.run(c.dt);
            shown.push_back(v->framesShown());
        }
        EXPECT_EQ(shown, c.shown);
        EXPECT_EQ(ends, std::vector<bool>{true});
        EXPECT_FALSE(v->isPlaying());
        EXPECT_EQ(v->framesDecoded(), 4);
        GameObject::Destroy(&v->gameObject());
        engine().frame.run(0.01f);
    }
}

TEST_F(VideoPlayerTest, TimeScaleDoesNotSlowTheMovie) {
    VideoPlayer* v = player("Video/Bars");
    v->Play();
    engine().time.setTimeScale(0);  // a paused game
    frames(4, 0.125f);
    engine().time.setTimeScale(1);
    EXPECT_EQ(ends, std::vector<bool>{true});
}

TEST_F(VideoPlayerTest, BrokenOrMissingFileEndsAtOnceWithOneErrorLine) {
    struct Case {
        const char* url;
        const char* reason;
        bool failsAtPlay;  // otherwise part way through
    };
    const Case cases[] = {
        {"Video/Missing", "no such file", true},
        {"Video/Junk", "not a movie", true},
        {"Video/Cut", "cut short", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        ends.clear();
        LogCapture captured(engine().log);
        VideoPlayer* v = player(c.url);
        EXPECT_EQ(v->Play(), !c.failsAtPlay);
        for (int i = 0; i < 200 && v->isPlaying(); ++i) engine().frame.run(1.0f / 30);
        EXPECT_FALSE(v->isPlaying());
        EXPECT_EQ(ends, std::vector<bool>{false});
        std::vector<std::string> errors;
        for (const std::string& line : captured.lines())
            if (line.rfind("[error]", 0) == 0) errors.push_back(line);
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_NE(errors[0].find(std::string("video \"") + c.url + "\": "), std::string::npos) << errors[0];
        EXPECT_NE(errors[0].find(c.reason), std::string::npos) << errors[0];
        frames(5, 0.1f);
        EXPECT_EQ(ends.size(), 1u);  // said once, ended once
        GameObject::Destroy(&v->gameObject());
        engine().frame.run(0.01f);
    }
}

TEST_F(VideoPlayerTest, StopEndsWithoutCallingBackAndPlayStartsAgain) {
    VideoPlayer* v = player("Video/Bars");
    v->Play();
    frames(2, 0.125f);
    v->Stop();
    frames(8, 0.125f);
    EXPECT_TRUE(ends.empty());
    ASSERT_TRUE(v->Play());
    EXPECT_DOUBLE_EQ(v->time(), 0.0);
    frames(4, 0.125f);
    EXPECT_EQ(ends, std::vector<bool>{true});
}

TEST_F(VideoPlayerTest, PlayOnAwakeStartsWithTheScene) {
    GameObject* o = element("Video", {32, 32}, {64, 64});
    o->SetActive(false);
    auto* v = o->AddComponent<VideoPlayer>();
    v->url = "Video/Bars";
    v->playOnAwake = true;
    o->SetActive(true);
    EXPECT_FALSE(v->isPlaying());
    engine().frame.run(0.01f);
    EXPECT_TRUE(v->isPlaying());
}

TEST_F(VideoPlayerTest, SoundTrackPlaysThroughAnAudioSourceAndStopsWithTheMovie) {
    VideoPlayer* v = player("Video/Startup");
    v->volume = 0.5f;
    ASSERT_TRUE(v->Play());
    auto* source = v->gameObject().GetComponent<AudioSource>();
    ASSERT_NE(source, nullptr);
    ASSERT_NE(source->clip(), nullptr);
    EXPECT_NEAR(source->clip()->length(), 3.0f, 0.1f);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_FLOAT_EQ(source->volume(), 0.5f);
    frames(3, 0.1f);
    v->Stop();
    EXPECT_FALSE(source->isPlaying());
    // The fixture has no sound: nothing plays, the same source is kept for the next movie.
    v->url = "Video/Bars";
    v->Play();
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(v->gameObject().GetComponents<AudioSource>().size(), 1u);
}

// Reads one output pixel as 0xRRGGBB.
uint32_t pixelAt(SdlRenderer& r, int x, int y) {
    uint32_t argb = 0;
    const SDL_Rect one{x, y, 1, 1};
    SDL_RenderReadPixels(r.sdl(), &one, SDL_PIXELFORMAT_ARGB8888, &argb, 4);
    return argb & 0xffffff;
}

bool near(uint32_t a, uint32_t b) {
    for (int shift = 0; shift < 24; shift += 8)
        if (std::abs(int(a >> shift & 255) - int(b >> shift & 255)) > 8) return false;
    return true;
}

TEST_F(VideoPlayerTest, PictureIsFittedByItsAspectOnTheBackgroundAndFollowsTheMovie) {
    auto owned = SdlRenderer::createOffscreen(64, 64);
    ASSERT_NE(owned, nullptr);
    SdlRenderer& r = *owned;
    engine().installRenderer(std::move(owned));
    VideoPlayer* v = player("Video/Bars");
    v->backgroundColor = {1, 1, 1, 1};
    ASSERT_TRUE(v->Play());
    const UIDrawContext ctx{1.0f, 64.0f, 1.0f};
    // The 32 x 16 picture at 64 x 32 in the middle of the 64 x 64 square: white above and below.
    struct Probe {
        int x, y;
        uint32_t frame0, frame1;
    };
    const Probe probes[] = {
        {4, 4, 0xffffff, 0xffffff},    {60, 60, 0xffffff, 0xffffff},  // background
        {4, 20, 0xff0000, 0x0000ff},   {28, 44, 0xff0000, 0x0000ff},  // left half
        {36, 20, 0x00ff00, 0xffffff},  {60, 44, 0x00ff00, 0xffffff},  // right half
    };
    for (int f = 0; f < 2; ++f) {
        r.beginFrame({0, 0, 0, 1});
        v->draw(r, ctx);
        for (const Probe& p : probes) {
            const uint32_t want = f == 0 ? p.frame0 : p.frame1;
            EXPECT_TRUE(near(pixelAt(r, p.x, p.y), want))
                << "frame " << f << " at " << p.x << "," << p.y << ": " << std::hex << pixelAt(r, p.x, p.y)
                << " instead of " << want;
        }
        r.endFrame();
        engine().frame.run(0.125f);
    }
    // The renderer goes (a window closed and opened again): the picture comes back on the new one.
    auto again = SdlRenderer::createOffscreen(64, 64);
    SdlRenderer& r2 = *again;
    engine().installRenderer(std::move(again));
    r2.beginFrame({0, 0, 0, 1});
    v->draw(r2, ctx);
    EXPECT_TRUE(near(pixelAt(r2, 4, 20), 0x000000)) << std::hex << pixelAt(r2, 4, 20);  // frame 2: black | yellow
    EXPECT_TRUE(near(pixelAt(r2, 60, 20), 0xffff00)) << std::hex << pixelAt(r2, 60, 20);
    r2.endFrame();
    engine().installRenderer(nullptr);
}

TEST_F(VideoPlayerTest, HeadlessBackEndKeepsTheSizeAndTheTextureIsGivenBack) {
    auto owned = std::make_unique<NullRenderer>(glm::ivec2(64, 64));
    NullRenderer& r = *owned;
    engine().installRenderer(std::move(owned));
    VideoPlayer* v = player("Video/Bars");
    ASSERT_TRUE(v->Play());
    const TextureRef tex = v->texture();
    ASSERT_TRUE(tex);
    EXPECT_EQ(r.textureSize(tex), glm::ivec2(32, 16));
    GameObject::Destroy(&v->gameObject());
    engine().frame.run(0.01f);
    EXPECT_EQ(r.textureSize(tex), glm::ivec2(0));
    EXPECT_FALSE(r.updateTexture(tex, std::vector<uint8_t>(32 * 16 * 4).data(), 32 * 4));
    engine().installRenderer(nullptr);
}

}  // namespace
}  // namespace eng
