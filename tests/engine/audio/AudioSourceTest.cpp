#include <gtest/gtest.h>
#include "engine/host/EngineContext.h"

#include <cmath>
#include <cstdlib>
#include <nlohmann/json.hpp>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/io/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Loader.h"
#include "engine/time/Clock.h"
#include "tests/engine/support/EngineFixture.h"

namespace eng {
namespace {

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
        GameObject* o = GameObject::Create("Channel");
        auto* s = o->AddComponent<AudioSource>();
        s->setClip(AudioClip::silence("Test", clipSeconds));
        return *s;
    }
    // Frames of 0.02 s until the channel goes idle; -1 when it still plays after `limit` frames.
    static int framesUntilIdle(const AudioSource& s, int limit = 1000) {
        for (int n = 1; n <= limit; ++n) {
            eng::engine().frame.run(0.02f);
            if (!s.isPlaying()) return n;
        }
        return -1;
    }
};

TEST_F(NullAudioTest, ChannelPlaysForTheClipLengthOverPitch) {
    struct Case { float length, pitch; int frames; };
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
    EXPECT_NEAR(s.time(), 0.02f, 1e-4f);
    s.setLoop(false);  // the current pass is the last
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
    EXPECT_NEAR(s.time(), 0.1f, 1e-4f);
    s.UnPause();
    EXPECT_EQ(framesUntilIdle(s), 5);

    s.Play();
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
    EXPECT_EQ(framesUntilIdle(s), 10);
}

TEST_F(NullAudioTest, VolumeIsKeptBetweenZeroAndOne) {
    AudioSource& s = channel(0.1f);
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

    LogCapture log;
    EXPECT_EQ(engine().audio.clip("Sound/NoSuchSound"), nullptr);
    EXPECT_EQ(engine().audio.clip("Sound/NoSuchSound"), nullptr);
    EXPECT_TRUE(log.contains("audio clip not found: Sound/NoSuchSound"));
    EXPECT_EQ(log.lines().size(), 1u);
}

TEST_F(AudioClipTest, UndecodableFileIsAnErrorNotACrash) {
    LogCapture log;
    EXPECT_EQ(AudioClip::loadFile("/proc/self/status", "Broken"), nullptr);
    EXPECT_TRUE(log.contains("audio clip Broken: cannot decode"));
}

// The OpenAL path, with OpenAL Soft's null output (ALSOFT_DRIVERS=null in the test environment).
class OpenAlAudioTest : public test::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        engine().audio.close();
        engine().audio.open();
        if (engine().audio.device() != AudioSystem::Device::OpenAL) GTEST_SKIP() << "no OpenAL device here";
    }
    void TearDown() override {
        EngineFixture::TearDown();
        engine().audio.close();
    }
};

TEST_F(OpenAlAudioTest, MutedLoopPlaysUntilStoppedAndReopeningRefillsBuffers) {
    GameObject* o = GameObject::Create("Channel");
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
    ASSERT_EQ(engine().audio.device(), AudioSystem::Device::OpenAL);
    s->Play();
    EXPECT_TRUE(s->isPlaying());
}

}  // namespace
}  // namespace eng
