// Checks every sound clip the game plays: it decodes, has the right format,
// a sensible length for what it is used for, no clipping, no clicks at the
// ends, and the background music loops without a jump at the seam.
#include <gtest/gtest.h>
#include <sndfile.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#ifndef TRICKDOOR_RESOURCE_DIR
#error "TRICKDOOR_RESOURCE_DIR must name the resources/ directory"
#endif

namespace {

enum class Kind { Effect, Music };

struct ClipCase {
    const char* name;
    Kind kind;
    double maxSeconds;
};

std::ostream& operator<<(std::ostream& os, const ClipCase& c) { return os << c.name; }

constexpr double kMinSeconds = 0.05;
constexpr double kMinMusicSeconds = 30.0;

const ClipCase kClips[] = {
    {"Button_UI", Kind::Effect, 1.5},
    {"GetKey", Kind::Effect, 1.5},
    {"DoorOpen", Kind::Effect, 1.5},
    {"Jump", Kind::Effect, 1.5},
    {"Knock", Kind::Effect, 1.5},
    {"Spine", Kind::Effect, 1.5},
    {"MianMusic", Kind::Music, 300.0},
    {"DoorClosing", Kind::Effect, 1.5},
    {"Spike", Kind::Effect, 1.5},
    {"Win", Kind::Effect, 3.0},
};

struct Decoded {
    SF_INFO info{};
    std::vector<float> samples;
};

// Opens and fully decodes a clip; fails the test (and returns false) if it cannot.
bool decode(const std::string& path, Decoded& out) {
    SNDFILE* f = sf_open(path.c_str(), SFM_READ, &out.info);
    if (f == nullptr) {
        ADD_FAILURE() << "cannot open " << path << ": " << sf_strerror(nullptr);
        return false;
    }
    out.samples.resize(static_cast<size_t>(out.info.frames) * static_cast<size_t>(out.info.channels));
    const sf_count_t got = sf_readf_float(f, out.samples.data(), out.info.frames);
    sf_close(f);
    EXPECT_EQ(got, out.info.frames) << path << " decoded short";
    out.samples.resize(static_cast<size_t>(std::max<sf_count_t>(got, 0)) * out.info.channels);
    return !out.samples.empty();
}

class SoundClip : public ::testing::TestWithParam<ClipCase> {};

TEST_P(SoundClip, DecodesWithSaneLengthLevelAndEnds) {
    const ClipCase& c = GetParam();
    const std::string path = std::string(TRICKDOOR_RESOURCE_DIR) + "/Sound/" + c.name + ".wav";
    Decoded d;
    ASSERT_TRUE(decode(path, d));

    EXPECT_EQ(d.info.format & SF_FORMAT_TYPEMASK, SF_FORMAT_WAV);
    EXPECT_EQ(d.info.format & SF_FORMAT_SUBMASK, SF_FORMAT_PCM_16);
    ASSERT_EQ(d.info.channels, 1);
    EXPECT_TRUE(d.info.samplerate == 22050 || d.info.samplerate == 44100) << d.info.samplerate;

    const double seconds = static_cast<double>(d.info.frames) / d.info.samplerate;
    EXPECT_GE(seconds, c.kind == Kind::Music ? kMinMusicSeconds : kMinSeconds);
    EXPECT_LE(seconds, c.maxSeconds);

    const auto& x = d.samples;
    double peak = 0.0, energy = 0.0;
    for (float s : x) {
        peak = std::max(peak, static_cast<double>(std::fabs(s)));
        energy += static_cast<double>(s) * s;
    }
    const double rms = std::sqrt(energy / x.size());
    EXPECT_LT(peak, 0.99) << "clips at full scale";
    EXPECT_GT(rms, 0.01) << "practically silent";

    if (c.kind == Kind::Effect) {
        // Faded ends: an abrupt start or stop would click.
        EXPECT_LT(std::fabs(x.front()), 0.02) << "starts with a jump";
        EXPECT_LT(std::fabs(x.back()), 0.02) << "stops with a jump";
    } else {
        // Seamless loop: stepping from the last sample back to the first must look like
        // any other step of the music, both in size (first difference) and in keeping
        // the slope going (second difference). Compared against the 99th percentile of
        // the same measures over the whole clip, with a safety factor.
        const size_t n = x.size();
        ASSERT_GE(n, 3u);
        auto percentile99 = [](std::vector<double> v) {
            const size_t k = v.size() * 99 / 100;
            std::nth_element(v.begin(), v.begin() + static_cast<std::ptrdiff_t>(k), v.end());
            return v[k];
        };
        std::vector<double> step, bend;
        step.reserve(n);
        bend.reserve(n);
        for (size_t i = 0; i + 1 < n; ++i) step.push_back(std::fabs(double(x[i + 1]) - x[i]));
        for (size_t i = 1; i + 1 < n; ++i) bend.push_back(std::fabs(double(x[i + 1]) - 2.0 * x[i] + x[i - 1]));
        const double seamStep = std::fabs(double(x[0]) - x[n - 1]);
        const double seamBend = std::fabs(double(x[0]) - 2.0 * x[n - 1] + x[n - 2]);
        EXPECT_LE(seamStep, 3.0 * percentile99(step)) << "loop seam jumps from " << x[n - 1] << " to " << x[0];
        EXPECT_LE(seamBend, 3.0 * percentile99(bend)) << "loop seam breaks the waveform's slope";
    }
}

INSTANTIATE_TEST_SUITE_P(AllClips, SoundClip, ::testing::ValuesIn(kClips),
                         [](const ::testing::TestParamInfo<ClipCase>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
