#pragma once
// The one audio service: a fixed pool of effect channels plus a music channel, and the player's
// two switches (effects, music) kept in the preference store as "SoundNubo" and "MusicKey".
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/scene/Handle.h"
#include "game/core/Singleton.h"

namespace game {

class SoundManager : public Singleton<SoundManager> {
public:
    static constexpr int SOUND_OPEN = 1;  // stored value for "on"
    static constexpr int SOUND_MUTE = 2;  // stored value for "off"
    static inline const std::string kSoundKey = "SoundNubo";
    static inline const std::string kMusicKey = "MusicKey";

    int audioChannelCount = 10;  // effect channels made at creation
    std::vector<eng::Handle<eng::AudioSource>> audioChannels;
    eng::Handle<eng::AudioSource> musicChannel;

    bool SoundOpen() const { return soundOpen; }
    bool MusicOpen() const { return musicOpen; }

    // Makes the channels and keeps the manager across scene changes.
    void Awake() override;
    // Applies the stored switches.
    void Start() override;

    // "Sound/" + path on the first idle effect channel; null (and an error line) when all are busy.
    eng::AudioSource* PlayAudio(const std::string& path, bool loop, float vol);
    // "Sound/" + path on the music channel, replacing what played there.
    void PlayMusic(const std::string& path, bool loop, float vol);
    eng::AudioSource* FindAudioChannel() const;
    void StopSound();
    void ResumeSound();
    void StopMusic();
    void ResumeMusic();
    // Effects playing now slow down to 0.7.
    void ChangePitch();
    void ResumePitch();
    void ClearAllAudioClip();
    void ClearMusicAudioClip();

private:
    void CreateChannels();
    bool soundOpen = true;
    bool musicOpen = true;
};

}  // namespace game
