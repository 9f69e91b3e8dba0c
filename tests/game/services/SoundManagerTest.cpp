#include "engine/host/Frame.h"
#include "game/services/SoundManager.h"
#include "engine/host/EngineContext.h"

#include <cstdint>
#include <fstream>

#include "tests/game/core/GameFixture.h"

namespace game::test {
namespace {

// A silent 16-bit mono WAV of the given length.
void writeWav(const std::filesystem::path& file, float seconds) {
    // Each frame is one two-byte sample: 0.2 s at 8000 Hz gives 1600 frames and 3200 data bytes.
    const uint32_t rate = 8000, frames = uint32_t(seconds * rate), bytes = frames * 2;
    std::ofstream out(file, std::ios::binary);
    auto u32 = [&](uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    // The RIFF size leaves out its own eight leading bytes, hence 36 header bytes plus the
    // samples. The 16-byte format block holds PCM (1), one channel, the rate, bytes per second,
    // bytes per frame and bits per sample, in that order.
    out.write("RIFF", 4), u32(36 + bytes), out.write("WAVEfmt ", 8), u32(16), u16(1), u16(1), u32(rate), u32(rate * 2), u16(2),
        u16(16), out.write("data", 4), u32(bytes);
    std::string silence(bytes, '\0');
    out.write(silence.data(), bytes);
}

class SoundManagerTest : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        useTempResources();
        writeWav(res() / "Sound" / "Win.wav", 1.0f);
        writeWav(res() / "Sound" / "Knock.wav", 0.2f);
        writeWav(res() / "Sound" / "MianMusic.wav", 3.0f);
    }
    // The manager with its start hook run (the stored switches applied).
    SoundManager& started() {
        SoundManager* sm = SoundManager::Instance(world());
        engine().frame.run(0.02f);
        return *sm;
    }
};

TEST_F(SoundManagerTest, EleventhEffectIsDroppedUntilAChannelEnds) {
    SoundManager& sm = started();
    ASSERT_EQ(sm.audioChannels.size(), 10u);
    // Knock is played first and takes channel 0; the nine Win sounds then fill channels 1 to 9.
    EXPECT_NE(sm.PlayAudio("Knock", false, 1), nullptr);
    for (int i = 0; i < 9; ++i) EXPECT_NE(sm.PlayAudio("Win", false, 1), nullptr) << i;
    EXPECT_EQ(sm.FindAudioChannel(), nullptr);
    EXPECT_EQ(sm.PlayAudio("Win", false, 1), nullptr);
    EXPECT_TRUE(log().contains("[error] null == audio source"));
    runFor(0.3f);  // the short one has ended
    eng::AudioSource* twelfth = sm.PlayAudio("Win", false, 1);
    ASSERT_NE(twelfth, nullptr);
    // 0.3 s is past the 0.2 s Knock but short of the 1 s Win, so channel 0 is the only one free to
    // be handed out.
    EXPECT_EQ(twelfth, sm.audioChannels[0].get());
    EXPECT_TRUE(twelfth->isPlaying());
}

TEST_F(SoundManagerTest, EffectsOffStillPlaySilentlyAndKeepTheChannelBusy) {
    SoundManager& sm = started();
    sm.StopSound();
    eng::AudioSource* ch = sm.PlayAudio("Win", false, 1);
    ASSERT_NE(ch, nullptr);
    // Off means muted, not skipped: the source still runs, so the switch does not alter which
    // channels count as free.
    EXPECT_TRUE(ch->mute());
    EXPECT_TRUE(ch->isPlaying());
    EXPECT_NE(sm.FindAudioChannel(), ch);
}

TEST_F(SoundManagerTest, MissingClipLeavesTheChannelIdle) {
    SoundManager& sm = started();
    eng::AudioSource* ch = sm.PlayAudio("Spike", false, 1);
    // Spike has no file in the temporary folder. The chosen channel is still returned, so a
    // non-null result does not prove that a sound started.
    ASSERT_NE(ch, nullptr);
    EXPECT_FALSE(ch->isPlaying());
    EXPECT_EQ(sm.FindAudioChannel(), ch);
}

TEST_F(SoundManagerTest, StoredSwitchesAreAppliedAtStart) {
    struct Case {
        int stored;  // 0: absent
        bool open;
        int storedAfter;
    };
    const Case cases[] = {{0, true, 1}, {1, true, 1}, {2, false, 2}, {7, true, 7}};
    for (const Case& c : cases) {
        resetEngine();
        auto& prefs = engine().prefs;
        prefs.deleteAll();
        if (c.stored) {
            prefs.setInt("SoundNubo", c.stored);
            prefs.setInt("MusicKey", c.stored);
        }
        SoundManager* sm = SoundManager::Instance(world());
        engine().frame.run(0.02f);
        EXPECT_EQ(sm->SoundOpen(), c.open) << c.stored;
        EXPECT_EQ(sm->MusicOpen(), c.open) << c.stored;
        EXPECT_EQ(sm->audioChannels[3]->mute(), !c.open) << c.stored;
        EXPECT_EQ(sm->musicChannel->mute(), !c.open) << c.stored;
        EXPECT_EQ(prefs.getInt("SoundNubo"), c.storedAfter) << c.stored;
        EXPECT_EQ(prefs.getInt("MusicKey"), c.storedAfter) << c.stored;
    }
}

TEST_F(SoundManagerTest, SwitchesAreStoredAsOneAndTwo) {
    SoundManager& sm = started();
    auto& prefs = engine().prefs;
    sm.StopSound();
    sm.StopMusic();
    EXPECT_EQ(prefs.getInt("SoundNubo"), 2);
    EXPECT_EQ(prefs.getInt("MusicKey"), 2);
    EXPECT_FALSE(sm.SoundOpen() || sm.MusicOpen());
    sm.ResumeSound();
    sm.ResumeMusic();
    EXPECT_EQ(prefs.getInt("SoundNubo"), 1);
    EXPECT_EQ(prefs.getInt("MusicKey"), 1);
    EXPECT_FALSE(sm.audioChannels[0]->mute());
}

TEST_F(SoundManagerTest, MusicStartedWhileOffBecomesAudibleOnResume) {
    SoundManager& sm = started();
    sm.StopMusic();
    // Played after the switch went off: the source must run muted, so that resuming has something
    // to make audible.
    sm.PlayMusic("MianMusic", true, 0.2f);
    eng::AudioSource* music = sm.musicChannel.get();
    EXPECT_TRUE(music->isPlaying());
    EXPECT_TRUE(music->mute());
    EXPECT_TRUE(music->loop());
    EXPECT_FLOAT_EQ(music->volume(), 0.2f);
    sm.ResumeMusic();
    EXPECT_FALSE(music->mute());
    EXPECT_EQ(sm.FindAudioChannel(), sm.audioChannels[0].get());  // music is not an effect channel
}

TEST_F(SoundManagerTest, ChangePitchSlowsOnlyWhatPlaysNow) {
    SoundManager& sm = started();
    eng::AudioSource* a = sm.PlayAudio("Win", false, 1);
    eng::AudioSource* b = sm.PlayAudio("Win", false, 1);
    sm.ChangePitch();
    EXPECT_FLOAT_EQ(a->pitch(), 0.7f);
    EXPECT_FLOAT_EQ(b->pitch(), 0.7f);
    // Channel 2 was idle when ChangePitch ran, so it keeps the normal pitch.
    EXPECT_FLOAT_EQ(sm.audioChannels[2]->pitch(), 1.0f);
    sm.ResumePitch();
    EXPECT_FLOAT_EQ(a->pitch(), 1.0f);
}

TEST_F(SoundManagerTest, ClearingClipsFreesTheChannels) {
    SoundManager& sm = started();
    // Looped, so the sound cannot end by itself and only the clearing explains the idle channel.
    eng::AudioSource* a = sm.PlayAudio("Win", true, 1);
    sm.PlayMusic("MianMusic", true, 1);
    sm.ClearAllAudioClip();
    sm.ClearMusicAudioClip();
    EXPECT_EQ(a->clip(), nullptr);
    EXPECT_FALSE(a->isPlaying());
    EXPECT_EQ(sm.musicChannel->clip(), nullptr);
}

}  // namespace
}  // namespace game::test
