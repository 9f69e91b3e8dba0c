#include "engine/audio/Mixer.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace eng {
namespace {

constexpr int kRate = 1000;  // output frames per second: frame numbers read as milliseconds

std::vector<int16_t> mixed(Mixer& mixer, int frames) {
    std::vector<int16_t> out(size_t(frames) * 2, 12345);
    mixer.mix(out.data(), frames);
    return out;
}

std::shared_ptr<const AudioClip> clip(int rate, int channels, std::vector<int16_t> samples) {
    return AudioClip::fromSamples("Test", rate, channels, std::move(samples));
}

// One decoded clip per case: what the first output frames hold (left, right interleaved), and
// whether the voice is still on after them.
TEST(MixerTest, ADecodedClipIsResampledScaledAndEndsOrLoops) {
    struct Case {
        const char* what;
        std::shared_ptr<const AudioClip> clip;
        float gain, pitch;
        bool loop;
        int frames;
        std::vector<int16_t> expected;
        bool activeAfter;
    };
    const std::vector<int16_t> ramp{0, 100, 200, 300};
    const Case cases[] = {
        {"mono on both sides, 3 dB down, scaled", clip(kRate, 1, ramp), 0.5f, 1, false, 5, {0, 0, 35, 35, 71, 71, 106, 106, 0, 0}, false},
        {"stereo keeps its sides", clip(kRate, 2, {1000, -1000, 2000, -2000}), 1, 1, false, 3, {1000, -1000, 2000, -2000, 0, 0}, false},
        {"half the output rate: every second frame between two", clip(kRate / 2, 1, ramp), 1, 1, false, 8,
         {0, 0, 35, 35, 71, 71, 106, 106, 141, 141, 177, 177, 212, 212, 212, 212}, false},
        {"pitch 2 skips every second sample", clip(kRate, 1, ramp), 1, 2, false, 3, {0, 0, 141, 141, 0, 0}, false},
        {"a loop wraps to its start and plays on", clip(kRate, 1, ramp), 1, 1, true, 6, {0, 0, 71, 71, 141, 141, 212, 212, 0, 0, 71, 71}, true},
        {"sums past the range are clipped", clip(kRate, 2, {30000, -30000}), 2, 1, false, 1, {32767, -32768}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Mixer mixer(kRate, 256);
        const uint32_t voice = mixer.add();
        mixer.set(voice, c.gain, c.pitch, c.loop);
        mixer.play(voice, c.clip);
        EXPECT_TRUE(mixer.active(voice));
        EXPECT_EQ(mixed(mixer, c.frames), c.expected);
        EXPECT_EQ(mixer.active(voice), c.activeAfter);
    }
}

TEST(MixerTest, VoicesAddUpAndAPausedOneHoldsItsPlace) {
    Mixer mixer(kRate, 2);  // mixes in pieces of two frames
    const uint32_t a = mixer.add(), b = mixer.add();
    EXPECT_NE(a, b);
    mixer.play(a, clip(kRate, 1, {10, 20, 30, 40, 50}));
    mixer.play(b, clip(kRate, 1, {1, 1, 1, 1, 1}));
    EXPECT_EQ(mixed(mixer, 2), (std::vector<int16_t>{8, 8, 15, 15}));
    mixer.setPaused(a, true);
    EXPECT_EQ(mixed(mixer, 1), (std::vector<int16_t>{1, 1}));
    EXPECT_TRUE(mixer.active(a));
    EXPECT_DOUBLE_EQ(mixer.position(a), 2);
    mixer.setPaused(a, false);
    mixer.remove(b);
    EXPECT_FALSE(mixer.active(b));
    EXPECT_EQ(mixed(mixer, 4), (std::vector<int16_t>{21, 21, 28, 28, 35, 35, 0, 0}));
    mixer.stop(a);
    EXPECT_FALSE(mixer.active(a));
    EXPECT_EQ(mixer.add(), b);  // a removed voice's id is given out again
}

// A stream plays what it was fed; when it runs dry it stays on (the next frame feeds it), and it
// ends only once it was told no more comes and has played everything.
TEST(MixerTest, AStreamRunsDryWithoutEndingAndEndsWhenToldAndPlayed) {
    Mixer mixer(kRate, 256);
    const uint32_t voice = mixer.add();
    mixer.playStream(voice, 2, kRate);
    EXPECT_EQ(mixer.room(voice), Mixer::kStreamFrames);
    const std::vector<int16_t> first{1, -1, 2, -2};
    EXPECT_EQ(mixer.feed(voice, first.data(), 2), 2u);
    EXPECT_EQ(mixed(mixer, 3), (std::vector<int16_t>{1, -1, 2, -2, 0, 0}));
    EXPECT_TRUE(mixer.active(voice)) << "ran dry, not over";
    const std::vector<int16_t> second{3, -3};
    mixer.feed(voice, second.data(), 1);
    mixer.endStream(voice);
    EXPECT_EQ(mixed(mixer, 2), (std::vector<int16_t>{3, -3, 0, 0}));
    EXPECT_FALSE(mixer.active(voice));

    // The ring never takes more than it holds.
    mixer.playStream(voice, 1, kRate);
    const std::vector<int16_t> lots(Mixer::kStreamFrames + 10, 7);
    EXPECT_EQ(mixer.feed(voice, lots.data(), lots.size()), Mixer::kStreamFrames);
    EXPECT_EQ(mixer.room(voice), 0u);
    mixed(mixer, 100);
    EXPECT_EQ(mixer.room(voice), 100u);
    EXPECT_DOUBLE_EQ(mixer.position(voice), 100);  // frames taken off the ring
}

}  // namespace
}  // namespace eng
