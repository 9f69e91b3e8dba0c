// The movie decoder against a fixture of known pictures (assets-src/video/build.sh makes it:
// four frames at 8 fps, each a left and a right half of one flat colour) and damaged copies of it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/video/VideoDecoder.h"
#include "tests/engine/io/TempFolder.h"

namespace eng {
namespace {

const std::filesystem::path kBars = "tests/assets/video/Bars.mp4";
const std::filesystem::path kStartup = "resources/Video/Startup.mp4";

struct Rgb {
    int r, g, b;
};
// Left and right half of each frame, as the fixture's script writes them.
const Rgb kHalves[4][2] = {
    {{255, 0, 0}, {0, 255, 0}},
    {{0, 0, 255}, {255, 255, 255}},
    {{0, 0, 0}, {255, 255, 0}},
    {{128, 128, 128}, {0, 255, 255}},
};
// 4:2:0 pictures go through YUV and back: a level or two either way, never more.
constexpr int kTolerance = 6;

Rgb at(const VideoFrame& f, int x, int y) {
    const uint8_t* p = &f.rgba[(size_t(y) * size_t(f.size.x) + size_t(x)) * 4];
    EXPECT_EQ(p[3], 255) << "alpha at " << x << "," << y;
    return {p[0], p[1], p[2]};
}

std::string bytesOf(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST(VideoDecoderTest, FramesComeOutWithTheColoursAndTimesTheyWereMadeWith) {
    std::string error;
    auto video = VideoDecoder::open(kBars, &error);
    ASSERT_NE(video, nullptr) << error;
    EXPECT_EQ(video->size(), glm::ivec2(32, 16));
    EXPECT_DOUBLE_EQ(video->frameRate(), 8.0);
    EXPECT_NEAR(video->duration(), 0.5, 1e-6);
    VideoFrame frame;
    for (int i = 0; i < 4; ++i) {
        ASSERT_TRUE(video->next(frame)) << "frame " << i << ": " << video->error();
        EXPECT_NEAR(frame.time, i * 0.125, 1e-6);
        ASSERT_EQ(frame.rgba.size(), 32u * 16u * 4u);
        // Away from the seam, where chroma of both halves mixes.
        for (int half = 0; half < 2; ++half)
            for (int y : {0, 7, 15})
                for (int x : {half * 16 + 1, half * 16 + 12}) {
                    const Rgb got = at(frame, x, y), want = kHalves[i][half];
                    EXPECT_NEAR(got.r, want.r, kTolerance) << "frame " << i << " at " << x << "," << y;
                    EXPECT_NEAR(got.g, want.g, kTolerance) << "frame " << i << " at " << x << "," << y;
                    EXPECT_NEAR(got.b, want.b, kTolerance) << "frame " << i << " at " << x << "," << y;
                }
    }
    EXPECT_FALSE(video->next(frame));
    EXPECT_FALSE(video->failed()) << video->error();
    EXPECT_NEAR(video->reached(), 0.5, 1e-6);
    EXPECT_FALSE(video->next(frame));  // stays at the end
}

TEST(VideoDecoderTest, BrokenFilesFailWithTheirReason) {
    test::TempFolder temp;
    const std::string bars = bytesOf(kBars), startup = bytesOf(kStartup);
    ASSERT_FALSE(bars.empty());
    ASSERT_FALSE(startup.empty());
    struct Case {
        const char* what;
        std::string bytes;   // written to the file; "-" writes none
        bool opens;          // the file opens; the fault shows while decoding
        const char* reason;  // part of error()
    };
    std::string garbled = startup;
    for (size_t i = startup.size() / 3; i < startup.size(); i += 7) garbled[i] = char(garbled[i] ^ 0x5a);
    const Case cases[] = {
        {"missing", "-", false, "no such file"},
        {"empty", "", false, "not a movie"},
        {"text", "this is not a movie at all\n", false, "not a movie"},
        {"only its first bytes", startup.substr(0, 64), false, "no picture track"},
        {"cut short", startup.substr(0, startup.size() * 6 / 10), true, "cut short"},
        {"cut inside a picture", bars.substr(0, bars.size() - 400), true, "cut short"},
        {"garbled data", garbled, true, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto file = temp / (std::string(c.what) + ".mp4");
        if (c.bytes != "-") std::ofstream(file, std::ios::binary) << c.bytes;
        std::string error;
        auto video = VideoDecoder::open(file, &error);
        if (!c.opens) {
            EXPECT_EQ(video, nullptr);
            EXPECT_NE(error.find(c.reason), std::string::npos) << error;
            continue;
        }
        ASSERT_NE(video, nullptr) << error;
        VideoFrame frame;
        int frames = 0;
        while (video->next(frame)) ASSERT_LT(++frames, 1000);
        EXPECT_TRUE(video->failed()) << "after " << frames << " frames";
        EXPECT_NE(video->error().find(c.reason), std::string::npos) << video->error();
        EXPECT_FALSE(video->next(frame));
    }
}

TEST(VideoDecoderTest, SoundTrackIsReadWholeAndAMovieWithoutOneHasNone) {
    const std::optional<VideoSound> sound = VideoDecoder::readSound(kStartup);
    ASSERT_TRUE(sound);
    EXPECT_EQ(sound->frequency, 44100);
    EXPECT_EQ(sound->channels, 1);
    const double seconds = double(sound->samples.size()) / sound->frequency;
    EXPECT_NEAR(seconds, 3.0, 0.1);
    // Silent until the door opens at 1.5 s, then its sound.
    auto loudest = [&](double from, double to) {
        int peak = 0;
        for (size_t i = size_t(from * sound->frequency); i < size_t(to * sound->frequency); ++i)
            peak = std::max(peak, std::abs(int(sound->samples[i])));
        return peak;
    };
    EXPECT_LT(loudest(0.1, 1.4), 64);
    EXPECT_GT(loudest(1.5, 2.2), 1000);
    EXPECT_FALSE(VideoDecoder::readSound(kBars));
    EXPECT_FALSE(VideoDecoder::readSound("tests/assets/video/no-such.mp4"));
}

}  // namespace
}  // namespace eng
