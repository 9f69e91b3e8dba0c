#include "game/services/SoundManager.h"
#include "engine/host/EngineContext.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSystem.h"
#include "engine/io/Log.h"
#include "engine/io/Preferences.h"
#include "engine/reflect/Reflect.h"
#include "game/services/ESoundType.h"

namespace eng {
const std::vector<std::pair<const char*, int>>* EnumNames<game::ESoundType>::get() {
    // The table is static, so the returned pointer stays valid for the whole run. Its numbers must
    // match the enum, because ToString and level data both rely on them.
    static const std::vector<std::pair<const char*, int>> names{
        {"Button_UI", 0}, {"GetKey", 1},    {"DoorOpen", 2},    {"Jump", 3},  {"Knock", 4},
        {"Spine", 5},     {"MianMusic", 6}, {"DoorClosing", 7}, {"Spike", 8}, {"Win", 9}};
    return &names;
}
}  // namespace eng

namespace game {

// Searches the table by value: DoorOpen is 2 and gives "DoorOpen". A value not in the table gives
// an empty string.
const char* ToString(ESoundType sound) {
    for (auto& [name, value] : *eng::EnumNames<ESoundType>::get())
        if (value == int(sound)) return name;
    return "";
}

void SoundManager::Awake() {
    world().markPersistent(&gameObject());
    CreateChannels();
}

void SoundManager::CreateChannels() {
    // Clearing drops the handles only; audio sources already added to the object are not removed
    // here.
    audioChannels.clear();
    for (int i = 0; i < audioChannelCount; ++i) audioChannels.emplace_back(gameObject().AddComponent<eng::AudioSource>());
    musicChannel.reset(gameObject().AddComponent<eng::AudioSource>());
}

void SoundManager::Start() {
    auto& prefs = engine().prefs;
    const int sound = prefs.getInt(kSoundKey, SOUND_OPEN);
    if (sound == SOUND_OPEN) ResumeSound();
    else if (sound == SOUND_MUTE) StopSound();
    const int music = prefs.getInt(kMusicKey, SOUND_OPEN);
    if (music == SOUND_OPEN) ResumeMusic();
    else if (music == SOUND_MUTE) StopMusic();
}

// Channels whose source no longer exists are skipped. A muted channel that is still playing counts
// as busy.
eng::AudioSource* SoundManager::FindAudioChannel() const {
    for (const auto& h : audioChannels)
        if (eng::AudioSource* s = h.get(); s && !s->isPlaying()) return s;
    return nullptr;
}

eng::AudioSource* SoundManager::PlayAudio(const std::string& path, bool loop, float vol) {
    eng::AudioSource* channel = FindAudioChannel();
    if (!channel) {
        engine().log.error("null == audio source");
        return nullptr;
    }
    channel->setClip(engine().audio.clip("Sound/" + path));
    channel->setLoop(loop);
    channel->setVolume(vol);
    channel->Play();
    return channel;
}

void SoundManager::PlayMusic(const std::string& path, bool loop, float vol) {
    eng::AudioSource* channel = musicChannel.get();
    if (!channel) return;
    channel->setClip(engine().audio.clip("Sound/" + path));
    channel->setLoop(loop);
    channel->setVolume(vol);
    channel->Play();
}

void SoundManager::StopSound() {
    for (const auto& h : audioChannels)
        if (eng::AudioSource* s = h.get()) s->setMute(true);
    soundOpen = false;
    engine().prefs.setInt(kSoundKey, SOUND_MUTE);
}

void SoundManager::ResumeSound() {
    for (const auto& h : audioChannels)
        if (eng::AudioSource* s = h.get()) s->setMute(false);
    engine().prefs.setInt(kSoundKey, SOUND_OPEN);
    soundOpen = true;
}

void SoundManager::StopMusic() {
    if (eng::AudioSource* s = musicChannel.get()) s->setMute(true);
    musicOpen = false;
    engine().prefs.setInt(kMusicKey, SOUND_MUTE);
}

void SoundManager::ResumeMusic() {
    if (eng::AudioSource* s = musicChannel.get()) s->setMute(false);
    musicOpen = true;
    engine().prefs.setInt(kMusicKey, SOUND_OPEN);
}

void SoundManager::ChangePitch() {
    for (const auto& h : audioChannels)
        if (eng::AudioSource* s = h.get(); s && s->isPlaying()) s->setPitch(0.7f);
}

// Unlike ChangePitch, this also touches idle channels, because one slowed earlier may have stopped
// since and would keep 0.7 for its next effect.
void SoundManager::ResumePitch() {
    for (const auto& h : audioChannels)
        if (eng::AudioSource* s = h.get()) s->setPitch(1.0f);
}

void SoundManager::ClearAllAudioClip() {
    for (const auto& h : audioChannels)
        if (eng::AudioSource* s = h.get()) s->setClip(nullptr);
}

void SoundManager::ClearMusicAudioClip() {
    if (eng::AudioSource* s = musicChannel.get()) s->setClip(nullptr);
}

TRICKDOOR_REFLECT(SoundManager) {
    t.field("audioChannelCount", &SoundManager::audioChannelCount);
    t.operation("StopSound", &SoundManager::StopSound);
    t.operation("ResumeSound", &SoundManager::ResumeSound);
    t.operation("StopMusic", &SoundManager::StopMusic);
    t.operation("ResumeMusic", &SoundManager::ResumeMusic);
    t.operation("ChangePitch", &SoundManager::ChangePitch);
    t.operation("ResumePitch", &SoundManager::ResumePitch);
}

}  // namespace game
