#include <gtest/gtest.h>
#include "engine/host/EngineContext.h"

#include <cmath>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <sndfile.h>

#include <chrono>
#include <filesystem>
#include <thread>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioStream.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/Mixer.h"
#include "engine/host/Frame.h"
#include "engine/io/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Loader.h"
#include "engine/time/Clock.h"
#include "tests/engine/io/TempFolder.h"
#include "tests/engine/support/EngineFixture.h"

namespace eng {
namespace {

// A stereo tone of `seconds` at 96 kHz, so that a fraction of a second spans several of a
// stream's buffers.
std::string writeTone(const test::TempFolder& folder, float seconds, const char* name = "tone.wav",
                      int format = SF_FORMAT_WAV | SF_FORMAT_PCM_16) {
    const std::string file = (folder / name).string();
    SF_INFO info{};
    info.samplerate = 96000;
    info.channels = 2;
    info.format = format;
    SNDFILE* sf = sf_open(file.c_str(), SFM_WRITE, &info);
    const auto frames = size_t(seconds * float(info.samplerate));
    std::vector<int16_t> samples(frames * 2);
    for (size_t f = 0; f < frames; ++f)
        samples[2 * f] = samples[2 * f + 1] = int16_t(8000 * std::sin(double(f) * 0.05));
    sf_writef_short(sf, samples.data(), sf_count_t(frames));
    sf_close(sf);
    return file;
}

class NullAudioTest : public test::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        engine().audio.close();
        engine().audio.open(true);
    }
    void TearDown() override {
        EngineFixture::TearDown();
        engine().audio.close();
    }
    AudioSource& channel(float clipSeconds) {
        GameObject* o = GameObject::Create(world(), "Channel");
        auto* s = o->AddComponent<AudioSource>();
        s->setClip(AudioClip::silence("Test", clipSeconds));
        return *s;
    }
    // Frames of 0.02 s until the channel goes idle; -1 when it still plays after `limit` frames.
    int framesUntilIdle(const AudioSource& s, int limit = 1000) {
        for (int n = 1; n <= limit; ++n) {
            engine().frame.run(0.02f);
            if (!s.isPlaying()) return n;
        }
        return -1;
    }
};

TEST_F(NullAudioTest, ChannelPlaysForTheClipLengthOverPitch) {
    struct Case { float length, pitch; int frames; };
    // Frames are length / pitch / 0.02, rounded up: 0.5 / 2 is 0.25 s or 12.5 frames, hence 13,
    // and 1 / 0.7 is about 1.43 s or 71.4 frames, hence 72.
    for (Case c : {Case{0.5f, 1.0f, 25}, Case{0.5f, 2.0f, 13}, Case{0.5f, 0.5f, 50}, Case{1.0f, 0.7f, 72}}) {
        AudioSource& s = channel(c.length);
        s.setPitch(c.pitch);
        s.Play();
        EXPECT_TRUE(s.isPlaying());
        EXPECT_EQ(framesUntilIdle(s), c.frames) << "length " << c.length << " pitch " << c.pitch;
        EXPECT_FLOAT_EQ(s.time(), 0.0f);
    }
}

TEST_F(NullAudioTest, ClockStartsAfterTheFrameThatStartedIt) {
    // A sound started by a frame hook is heard from that frame's end on.
    struct Starter : Component {
        AudioSource* s = nullptr;
        void Update() override {
            if (engine().time.frameCount() == 3) s->Play();
        }
    };
    AudioSource& s = channel(0.1f);
    s.gameObject().AddComponent<Starter>()->s = &s;
    for (int i = 0; i < 3; ++i) engine().frame.run(0.02f);
    ASSERT_TRUE(s.isPlaying());
    EXPECT_FLOAT_EQ(s.time(), 0.0f);
    EXPECT_EQ(framesUntilIdle(s), 5);
}

TEST_F(NullAudioTest, RealTimeRunsWhileTheGameIsPaused) {
    AudioSource& s = channel(0.2f);
    engine().time.setTimeScale(0);
    s.Play();
    EXPECT_EQ(framesUntilIdle(s), 10);
}

TEST_F(NullAudioTest, LoopPlaysOnAndWrapsItsTime) {
    AudioSource& s = channel(0.1f);
    s.setLoop(true);
    s.Play();
    runFor(1.02f);
    EXPECT_TRUE(s.isPlaying());
    // Ten full passes of 0.1 s fit into 1.02 s, which leaves 0.02 s of the eleventh.
    EXPECT_NEAR(s.time(), 0.02f, 1e-4f);
    s.setLoop(false);  // the current pass is the last
    // 0.08 s of the current pass remain, which is four frames.
    EXPECT_EQ(framesUntilIdle(s), 4);
}

TEST_F(NullAudioTest, StopPauseAndUnPause) {
    AudioSource& s = channel(0.2f);
    s.Play();
    runFor(0.1f);
    s.Pause();
    EXPECT_FALSE(s.isPlaying());
    EXPECT_TRUE(s.isPaused());
    runFor(1.0f);
    // The second spent paused must not count: the position stays at 0.1 s, and the other 0.1 s
    // takes five frames after resuming.
    EXPECT_NEAR(s.time(), 0.1f, 1e-4f);
    s.UnPause();
    EXPECT_EQ(framesUntilIdle(s), 5);

    s.Play();
    // Moves the position off zero, so that the zero after Stop shows a real rewind.
    runFor(0.06f);
    s.Stop();
    EXPECT_FALSE(s.isPlaying());
    EXPECT_FLOAT_EQ(s.time(), 0.0f);
    s.UnPause();  // a stopped channel does not resume
    EXPECT_FALSE(s.isPlaying());
}

TEST_F(NullAudioTest, PlayRestartsFromTheBeginning) {
    AudioSource& s = channel(0.2f);
    s.Play();
    runFor(0.1f);
    s.Play();
    // Had the second Play merely gone on, only 5 frames would be left; a restart takes the full
    // 10.
    EXPECT_EQ(framesUntilIdle(s), 10);
}

TEST_F(NullAudioTest, VolumeIsKeptBetweenZeroAndOne) {
    AudioSource& s = channel(0.1f);
    // NaN fails every ordered comparison, so a plain clamp may let it through; it has to come out
    // as 0.
    for (auto [given, kept] : {std::pair{5.0f, 1.0f}, {1.0f, 1.0f}, {0.2f, 0.2f}, {0.0f, 0.0f}, {-3.0f, 0.0f},
                               {std::nanf(""), 0.0f}}) {
        s.setVolume(given);
        EXPECT_FLOAT_EQ(s.volume(), kept) << given;
    }
    s.setPitch(-1);
    EXPECT_FLOAT_EQ(s.pitch(), 0.0f);
}

TEST_F(NullAudioTest, MutedChannelKeepsPlayingForTheWholeClip) {
    AudioSource& s = channel(0.3f);
    s.setMute(true);
    s.Play();
    EXPECT_TRUE(s.isPlaying());
    EXPECT_EQ(framesUntilIdle(s), 15);
    s.setMute(false);
    s.setLoop(true);
    s.Play();
    s.setMute(true);  // muting mid-sound does not stop it
    // Longer than three passes of the 0.3 s clip, so the channel can only still be playing because
    // it loops.
    runFor(1.0f);
    EXPECT_TRUE(s.isPlaying());
}

TEST_F(NullAudioTest, ChannelWithoutClipStaysIdle) {
    AudioSource& s = channel(0.3f);
    s.setClip(nullptr);
    s.Play();
    EXPECT_FALSE(s.isPlaying());
}

TEST_F(NullAudioTest, ChangingTheClipOrSwitchingOffStops) {
    AudioSource& s = channel(0.3f);
    s.Play();
    // The new clip has the same length as the old one, so the stop comes from the change itself
    // and not from running past the end.
    s.setClip(AudioClip::silence("Other", 0.3f));
    EXPECT_FALSE(s.isPlaying());
    s.Play();
    s.gameObject().SetActive(false);
    EXPECT_FALSE(s.isPlaying());
}

TEST_F(NullAudioTest, LevelDataFieldsAreBroughtIntoRange) {
    auto data = nlohmann::json::parse(R"({ "name": "Music", "components": [
        { "type": "AudioSource", "clip": "Sound/Jump", "volume": 3, "loop": true, "playOnAwake": true } ] })");
    GameObject* o = engine().loader.instantiateJson(data, "test");
    ASSERT_NE(o, nullptr);
    auto* s = o->GetComponent<AudioSource>();
    ASSERT_NE(s, nullptr);
    EXPECT_FLOAT_EQ(s->volume(), 1.0f);
    EXPECT_TRUE(s->loop());
    ASSERT_NE(s->clip(), nullptr);
    EXPECT_EQ(s->clip()->name(), "Sound/Jump");
    EXPECT_TRUE(s->isPlaying());
}

using AudioClipTest = test::EngineFixture;

TEST_F(AudioClipTest, LoadsResourceClipsOnceAndReportsMissingOnes) {
    auto jump = engine().audio.clip("Sound/Jump");
    ASSERT_NE(jump, nullptr);
    EXPECT_GT(jump->frequency(), 0);
    EXPECT_NEAR(jump->length(), double(jump->frames()) / jump->frequency(), 1e-6);
    EXPECT_GT(jump->length(), 0.05f);
    EXPECT_LT(jump->length(), 5.0f);
    EXPECT_EQ(engine().audio.clip("Sound/Jump"), jump);

    LogCapture log(engine().log);
    EXPECT_EQ(engine().audio.clip("Sound/NoSuchSound"), nullptr);
    EXPECT_EQ(engine().audio.clip("Sound/NoSuchSound"), nullptr);
    EXPECT_TRUE(log.contains("audio clip not found: Sound/NoSuchSound"));
    EXPECT_EQ(log.lines().size(), 1u);
}

TEST_F(AudioClipTest, LongClipsAreStreamedWithTheLengthOfTheDecodedOnes) {
    test::TempFolder folder;
    const std::string file = writeTone(folder, 0.6f);
    const auto decoded = AudioClip::loadFile(engine().log, file, "Tone");
    const auto streamed = AudioClip::loadFile(engine().log, file, "Tone", 0.5f);
    ASSERT_NE(decoded, nullptr);
    ASSERT_NE(streamed, nullptr);
    EXPECT_FALSE(decoded->streamed());
    EXPECT_TRUE(streamed->streamed());
    EXPECT_EQ(streamed->frames(), decoded->frames());
    EXPECT_EQ(streamed->channels(), 2);
    EXPECT_EQ(streamed->frequency(), 96000);
    EXPECT_EQ(AudioClip::loadFile(engine().log, file, "Tone", 0.7f)->streamed(), false);

    // The null device keeps a streamed clip's time like a decoded one's.
    engine().audio.open(true);
    auto* s = engine().world.createObject("Channel")->AddComponent<AudioSource>();
    s->setClip(streamed);
    s->Play();
    int frames = 0;
    while (s->isPlaying() && frames < 100) {
        engine().frame.run(0.02f);
        ++frames;
    }
    EXPECT_EQ(frames, 30);
}

// A streamed clip's first stream reads the file the clip opened to learn its length (so it plays
// even when the file has gone since), from its start; a later stream opens the file again.
TEST_F(AudioClipTest, FirstStreamTakesOverTheFileTheClipOpened) {
    struct Case {
        const char* name;
        int format;
    };
    const Case cases[] = {
        {"tone.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_16},
        {"tone.ogg", SF_FORMAT_OGG | SF_FORMAT_VORBIS},
    };
    constexpr int kFrames = 3 * AudioStream::kFramesPerChunk;  // within the first chunks fed
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::TempFolder folder;
        const std::string file = writeTone(folder, 0.6f, c.name, c.format);
        const auto decoded = AudioClip::loadFile(engine().log, file, "Tone");
        const auto streamed = AudioClip::loadFile(engine().log, file, "Tone", 0.5f);
        ASSERT_TRUE(decoded && streamed && streamed->streamed());
        std::filesystem::remove(file);

        Mixer mixer(96000, kFrames);
        const uint32_t reference = mixer.add();
        mixer.play(reference, decoded);
        std::vector<int16_t> expected(size_t(kFrames) * 2);
        mixer.mix(expected.data(), kFrames);
        mixer.remove(reference);

        LogCapture log(engine().log);
        const uint32_t voice = mixer.add();
        AudioStream first(streamed);
        ASSERT_TRUE(first.start(mixer, voice, false, engine().log));
        std::vector<int16_t> got(size_t(kFrames) * 2);
        mixer.mix(got.data(), kFrames);
        EXPECT_EQ(got, expected);
        EXPECT_TRUE(log.lines().empty());

        AudioStream second(streamed);
        EXPECT_FALSE(second.start(mixer, mixer.add(), false, engine().log));
        EXPECT_TRUE(log.contains("audio clip Tone: cannot stream"));
    }
}

TEST_F(AudioClipTest, UndecodableFileIsAnErrorNotACrash) {
    LogCapture log(engine().log);
    EXPECT_EQ(AudioClip::loadFile(engine().log, "/proc/self/status", "Broken"), nullptr);
    EXPECT_TRUE(log.contains("audio clip Broken: cannot decode"));
}

// The output path: the game's mixer on SDL's dummy audio driver (SDL_AUDIODRIVER=dummy in the test
// environment), which asks for samples at the real rate.
class OutputAudioTest : public test::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        engine().audio.close();
        engine().audio.open();
        if (engine().audio.device() != AudioSystem::Device::Output) GTEST_SKIP() << "no sound output here";
    }
    void TearDown() override {
        EngineFixture::TearDown();
        engine().audio.close();
    }
};

TEST_F(OutputAudioTest, MutedLoopPlaysUntilStoppedAndReopeningRefillsBuffers) {
    GameObject* o = GameObject::Create(world(), "Channel");
    auto* s = o->AddComponent<AudioSource>();
    s->setClip(engine().audio.clip("Sound/Jump"));
    s->setLoop(true);
    s->setMute(true);
    s->setVolume(5);
    s->Play();
    EXPECT_TRUE(s->isPlaying());
    engine().frame.run(0.02f);
    EXPECT_TRUE(s->isPlaying());
    s->Stop();
    EXPECT_FALSE(s->isPlaying());

    // A new device gets new buffers from the kept samples.
    engine().audio.close();
    engine().audio.open();
    ASSERT_EQ(engine().audio.device(), AudioSystem::Device::Output);
    s->Play();
    EXPECT_TRUE(s->isPlaying());
}

// A streamed clip refills its buffers as the device plays them: one that does not loop ends by
// itself, a looping one wraps around and plays on; stopping and playing again starts it afresh.
TEST_F(OutputAudioTest, StreamedClipsEndOrLoopAndRestart) {
    test::TempFolder folder;
    const auto clip = AudioClip::loadFile(engine().log, writeTone(folder, 0.6f), "Tone", 0.1f);
    ASSERT_TRUE(clip && clip->streamed());
    auto* s = engine().world.createObject("Channel")->AddComponent<AudioSource>();
    s->setClip(clip);
    s->setMute(true);
    using Clock = std::chrono::steady_clock;
    // Frames of real time until `done` holds; false after five seconds.
    auto runUntil = [this](auto done) {
        const auto limit = Clock::now() + std::chrono::seconds(5);
        while (Clock::now() < limit) {
            engine().frame.run(0.01f);
            if (done()) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return false;
    };

    for (bool loop : {false, true}) {
        SCOPED_TRACE(loop ? "looping" : "once");
        s->setLoop(loop);
        s->Play();
        EXPECT_TRUE(s->isPlaying());
        if (!loop) {
            EXPECT_TRUE(runUntil([&] { return !s->isPlaying(); })) << "the stream never ended";
            EXPECT_FLOAT_EQ(s->time(), 0.0f);
            continue;
        }
        float last = 0, highest = 0;
        const bool wrapped = runUntil([&] {
            const float t = s->time();
            highest = std::max(highest, t);
            const bool back = t + 0.1f < last;
            last = t;
            return back;
        });
        EXPECT_TRUE(wrapped) << "time never came back to the start; highest " << highest;
        EXPECT_LT(highest, clip->length() + 0.01f);
        EXPECT_TRUE(s->isPlaying());
        s->Stop();
        EXPECT_FALSE(s->isPlaying());
    }
    // A device opened again streams anew.
    engine().audio.close();
    engine().audio.open();
    s->setLoop(false);
    s->Play();
    EXPECT_TRUE(s->isPlaying());
    EXPECT_TRUE(runUntil([&] { return !s->isPlaying(); }));
}

// Between two frames a streamed channel tells the truth about the device: it is over as soon as
// the clip has played out, while a source that ran dry in a long frame still counts as playing
// (the next frame refills it and plays on).
TEST_F(OutputAudioTest, StreamedClipIsPlayingEndsWithTheClipNotAFrameLater) {
    using Clock = std::chrono::steady_clock;
    struct Case {
        const char* what;
        float seconds;     // the clip; 0.15 s fits the stream's first chunks, 1.5 s does not
        bool endsUnfed;    // over, with no frame run, once its first chunks have played
    };
    const Case cases[] = {{"fits its first chunks", 0.15f, true}, {"runs dry before its end", 1.5f, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        test::TempFolder folder;
        const auto clip = AudioClip::loadFile(engine().log, writeTone(folder, c.seconds), "Tone", 0.1f);
        ASSERT_TRUE(clip && clip->streamed());
        auto* s = engine().world.createObject("Channel")->AddComponent<AudioSource>();
        s->setClip(clip);
        s->setMute(true);
        s->Play();
        // No frame runs: watch isPlaying alone for the first chunks' length and a little more.
        const double queuedSeconds =
            std::min<double>(c.seconds, double(AudioStream::kChunksPerFrame * AudioStream::kFramesPerChunk) / 96000);
        const auto start = Clock::now();
        double endedAt = -1;
        while (Clock::now() - start < std::chrono::duration<double>(queuedSeconds + 0.5)) {
            if (!s->isPlaying()) {
                endedAt = std::chrono::duration<double>(Clock::now() - start).count();
                break;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        if (c.endsUnfed) {
            ASSERT_GE(endedAt, 0) << "still playing " << queuedSeconds + 0.5 << " s after a clip of " << c.seconds;
            EXPECT_GT(endedAt, c.seconds - 0.1) << "ended before the clip played out";
            engine().frame.run(0.01f);
            EXPECT_FALSE(s->isPlaying());
            EXPECT_FLOAT_EQ(s->time(), 0.0f) << "the next frame stops the channel";
        } else {
            EXPECT_LT(endedAt, 0) << "a stream that ran dry was reported over after " << endedAt << " s";
            engine().frame.run(0.01f);
            EXPECT_TRUE(s->isPlaying()) << "the frame after refills and plays on";
        }
        s->Stop();
    }
}

}  // namespace
}  // namespace eng
