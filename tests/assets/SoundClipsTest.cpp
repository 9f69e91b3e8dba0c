// Checks every sound clip the game plays: it decodes, has the format and length it is made
// for, does not clip, sits at the common loudness, has quiet ends (effects) or joins its own
// start without a jump (the music), and the engine finds and decodes it by its sound name.
//
// Loudness is measured as BS.1770 does it (K-weighting, mean square, LUFS), the same way
// assets-src/sound/loudness.py does when it renders the clips:
//   effects: the loudest 400 ms window, -20 LUFS;  music: integrated over the loop, -16 LUFS.
#include <gtest/gtest.h>
#include <sndfile.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSystem.h"
#include "engine/host/EngineContext.h"
#include "engine/io/Resources.h"

#ifndef TRICKDOOR_RESOURCE_DIR
#error "TRICKDOOR_RESOURCE_DIR must name the resources/ directory"
#endif

namespace {

enum class Kind { Effect, Music };

struct ClipCase {
    const char* name;
    Kind kind;
    double minSeconds;
    double maxSeconds;
};

std::ostream& operator<<(std::ostream& os, const ClipCase& c) { return os << c.name; }

constexpr int kRate = 44100;
constexpr double kEffectLufs = -20.0;
constexpr double kMusicLufs = -16.0;
constexpr double kLufsTolerance = 1.0;
constexpr double kPeakLimit = 0.944;  // -0.5 dBFS: the clips are made to stay under -1 dBFS

const ClipCase kClips[] = {
    {"Button_UI", Kind::Effect, 0.05, 0.2},  {"GetKey", Kind::Effect, 0.3, 1.5},
    {"DoorOpen", Kind::Effect, 0.4, 1.2},    {"Jump", Kind::Effect, 0.1, 0.4},
    {"Knock", Kind::Effect, 0.3, 0.8},       {"Spine", Kind::Effect, 0.5, 2.0},
    {"MianMusic", Kind::Music, 90.0, 180.0}, {"DoorClosing", Kind::Effect, 0.4, 1.2},
    {"Spike", Kind::Effect, 0.1, 0.5},       {"Win", Kind::Effect, 1.0, 3.0},
};

std::string fileOf(const ClipCase& c) {
    return std::string(TRICKDOOR_RESOURCE_DIR) + "/Sound/" + c.name + (c.kind == Kind::Music ? ".ogg" : ".wav");
}

struct Decoded {
    SF_INFO info{};
    std::vector<float> samples;  // interleaved
    size_t frames() const { return info.channels > 0 ? samples.size() / size_t(info.channels) : 0; }
    float at(size_t frame, int ch) const { return samples[frame * size_t(info.channels) + size_t(ch)]; }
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

// ---------------------------------------------------------------- loudness

struct Biquad {
    double b0, b1, b2, a1, a2;
    double z1 = 0.0, z2 = 0.0;
    double step(double x) {
        const double y = b0 * x + z1;
        z1 = b1 * x - a1 * y + z2;
        z2 = b2 * x - a2 * y;
        return y;
    }
};

// The K filter: a +4 dB shelf above about 1.7 kHz, then a high pass at about 38 Hz.
std::pair<Biquad, Biquad> kWeighting(double rate) {
    double k = std::tan(std::numbers::pi * 1681.974450955533 / rate);
    const double q1 = 0.7071752369554196;
    const double vh = std::pow(10.0, 3.999843853973347 / 20.0);
    const double vb = std::pow(vh, 0.4996667741545416);
    double a0 = 1.0 + k / q1 + k * k;
    const Biquad shelf{(vh + vb * k / q1 + k * k) / a0, 2.0 * (k * k - vh) / a0, (vh - vb * k / q1 + k * k) / a0,
                       2.0 * (k * k - 1.0) / a0, (1.0 - k / q1 + k * k) / a0};
    k = std::tan(std::numbers::pi * 38.13547087602444 / rate);
    const double q2 = 0.5003270373238773;
    a0 = 1.0 + k / q2 + k * k;
    const Biquad highPass{1.0, -2.0, 1.0, 2.0 * (k * k - 1.0) / a0, (1.0 - k / q2 + k * k) / a0};
    return {shelf, highPass};
}

// Per frame, the K-weighted power summed over the channels.
std::vector<double> weightedPower(const Decoded& d) {
    std::vector<double> p(d.frames(), 0.0);
    for (int ch = 0; ch < d.info.channels; ++ch) {
        auto [shelf, highPass] = kWeighting(d.info.samplerate);
        for (size_t i = 0; i < p.size(); ++i) {
            const double y = highPass.step(shelf.step(d.at(i, ch)));
            p[i] += y * y;
        }
    }
    return p;
}

double lufs(double meanPower) { return -0.691 + 10.0 * std::log10(std::max(meanPower, 1e-20)); }

// Mean power of the window [start, start + w) from a running sum.
double windowMean(const std::vector<double>& sum, size_t start, size_t w) {
    return (sum[start + w] - sum[start]) / double(w);
}

std::vector<double> runningSum(const std::vector<double>& p) {
    std::vector<double> sum(p.size() + 1, 0.0);
    for (size_t i = 0; i < p.size(); ++i) sum[i + 1] = sum[i] + p[i];
    return sum;
}

// The loudest 400 ms window, 10 ms apart; a clip shorter than that counts as padded with silence.
double momentaryMax(const Decoded& d) {
    std::vector<double> p = weightedPower(d);
    const size_t w = size_t(0.4 * d.info.samplerate);
    if (p.size() < w) p.resize(w, 0.0);
    const auto sum = runningSum(p);
    double best = 0.0;
    for (size_t s = 0; s + w <= p.size(); s += size_t(0.01 * d.info.samplerate)) best = std::max(best, windowMean(sum, s, w));
    return lufs(best);
}

// Gated integrated loudness of a loop: 400 ms blocks 100 ms apart, running on across the end
// into the start, with the absolute (-70 LUFS) and relative (-10 LU) gates.
double loopIntegrated(const Decoded& d) {
    std::vector<double> p = weightedPower(d);
    const size_t n = p.size();
    const size_t w = size_t(0.4 * d.info.samplerate);
    const size_t step = w / 4;
    p.insert(p.end(), p.begin(), p.begin() + std::ptrdiff_t(std::min(w, n)));
    const auto sum = runningSum(p);
    std::vector<double> blocks;
    for (size_t s = 0; s + w <= p.size() && s < n; s += step) {
        const double m = windowMean(sum, s, w);
        if (lufs(m) > -70.0) blocks.push_back(m);
    }
    if (blocks.empty()) return -70.0;
    double mean = 0.0;
    for (double b : blocks) mean += b;
    mean /= double(blocks.size());
    double gated = 0.0;
    size_t count = 0;
    for (double b : blocks)
        if (lufs(b) > lufs(mean) - 10.0) gated += b, ++count;
    return lufs(gated / double(std::max<size_t>(count, 1)));
}

TEST(SoundLoudness, KWeightedMeterReadsTheReferenceToneRight) {
    // A 997 Hz sine at -20 dBFS on both channels of a stereo pair reads -20 LUFS (within 0.1 LU).
    for (int rate : {44100, 48000}) {
        Decoded d;
        d.info.channels = 2;
        d.info.samplerate = rate;
        for (int i = 0; i < rate * 3; ++i) {
            const float s = float(0.1 * std::sin(2.0 * std::numbers::pi * 997.0 * i / rate));
            d.samples.push_back(s);
            d.samples.push_back(s);
        }
        EXPECT_NEAR(loopIntegrated(d), -20.0, 0.1) << rate;
        EXPECT_NEAR(momentaryMax(d), -20.0, 0.1) << rate;
    }
}

// ---------------------------------------------------------------- the clips

class SoundClip : public ::testing::TestWithParam<ClipCase> {};

TEST_P(SoundClip, HasItsFormatLengthPeakAndLoudness) {
    const ClipCase& c = GetParam();
    Decoded d;
    ASSERT_TRUE(decode(fileOf(c), d));

    if (c.kind == Kind::Music) {
        EXPECT_EQ(d.info.format & SF_FORMAT_TYPEMASK, SF_FORMAT_OGG);
        EXPECT_EQ(d.info.format & SF_FORMAT_SUBMASK, SF_FORMAT_VORBIS);
        EXPECT_EQ(d.info.channels, 2);
    } else {
        EXPECT_EQ(d.info.format & SF_FORMAT_TYPEMASK, SF_FORMAT_WAV);
        EXPECT_EQ(d.info.format & SF_FORMAT_SUBMASK, SF_FORMAT_PCM_16);
        EXPECT_EQ(d.info.channels, 1);
    }
    EXPECT_EQ(d.info.samplerate, kRate);

    const double seconds = double(d.frames()) / d.info.samplerate;
    EXPECT_GE(seconds, c.minSeconds);
    EXPECT_LE(seconds, c.maxSeconds);

    double peak = 0.0;
    for (float s : d.samples) peak = std::max(peak, double(std::fabs(s)));
    EXPECT_LT(peak, kPeakLimit) << "peaks at " << 20.0 * std::log10(peak) << " dBFS";

    if (c.kind == Kind::Music)
        EXPECT_NEAR(loopIntegrated(d), kMusicLufs, kLufsTolerance);
    else
        EXPECT_NEAR(momentaryMax(d), kEffectLufs, kLufsTolerance);
}

TEST_P(SoundClip, EndsWithoutAClick) {
    const ClipCase& c = GetParam();
    Decoded d;
    ASSERT_TRUE(decode(fileOf(c), d));
    const size_t n = d.frames();
    ASSERT_GE(n, 3u);
    for (int ch = 0; ch < d.info.channels; ++ch) {
        if (c.kind == Kind::Effect) {
            // Faded ends: an abrupt start or stop would click.
            EXPECT_LT(std::fabs(d.at(0, ch)), 0.01) << "starts with a jump";
            EXPECT_LT(std::fabs(d.at(n - 1, ch)), 0.01) << "stops with a jump";
            continue;
        }
        // The loop, read round: a jump where the end meets the start is a click, which puts a burst
        // into the second difference. Its energy in the 64 samples around the seam must stay
        // within twice that of a typical (median) 64-sample stretch of the music.
        constexpr size_t w = 64;
        auto round = [&](size_t i) { return double(d.at(i % n, ch)); };
        auto bendEnergy = [&](size_t from) {  // second differences at from + 1 .. from + w
            double e = 0.0;
            for (size_t i = from + 1; i <= from + w; ++i) {
                const double b = round(i + 1) - 2.0 * round(i) + round(i - 1);
                e += b * b;
            }
            return e;
        };
        std::vector<double> stretches;
        for (size_t from = 0; from + w + 2 < n; from += w) stretches.push_back(bendEnergy(from));
        std::nth_element(stretches.begin(), stretches.begin() + std::ptrdiff_t(stretches.size() / 2), stretches.end());
        const double typical = stretches[stretches.size() / 2];
        const double seam = bendEnergy(n - w / 2 - 1);
        EXPECT_LE(seam, 2.0 * typical) << "channel " << ch << ": the loop clicks where its end meets its start";
        const double jump = std::fabs(round(n) - round(n - 1));
        double biggestStep = 0.0;
        for (size_t i = 0; i + 1 < n; ++i) biggestStep = std::max(biggestStep, std::fabs(round(i + 1) - round(i)));
        EXPECT_LT(jump, 0.25 * biggestStep) << "channel " << ch << ": the loop jumps from " << round(n - 1)
                                           << " to " << round(n);
    }
}

// The game asks for "Sound/" + the sound's name, with no extension: the engine must find the
// clip whatever its format and decode all of it.
TEST_P(SoundClip, EngineFindsItByNameAndDecodesAllOfIt) {
    const ClipCase& c = GetParam();
    Decoded d;
    ASSERT_TRUE(decode(fileOf(c), d));
    std::shared_ptr<eng::AudioClip> clip;
    {
        eng::EngineContext engine;
        engine.resources.setRoot(TRICKDOOR_RESOURCE_DIR);
        clip = engine.audio.clip(std::string("Sound/") + c.name);
    }
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->channels(), d.info.channels);
    EXPECT_EQ(clip->frequency(), d.info.samplerate);
    EXPECT_EQ(clip->frames(), int64_t(d.frames()));
}

INSTANTIATE_TEST_SUITE_P(AllClips, SoundClip, ::testing::ValuesIn(kClips),
                         [](const ::testing::TestParamInfo<ClipCase>& info) { return std::string(info.param.name); });

}  // namespace
