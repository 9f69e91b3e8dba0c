#include "engine/audio/AudioSystem.h"

#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/Mixer.h"
#include "engine/io/Log.h"
#include "engine/io/Resources.h"
#include "engine/time/Clock.h"

namespace eng {

struct AudioSystem::Output {
    SDL_AudioDeviceID device = 0;
    std::unique_ptr<Mixer> mixer;
};

namespace {

void mixInto(void* output, Uint8* stream, int bytes) {
    Mixer* mixer = static_cast<AudioSystem::Output*>(output)->mixer.get();
    if (mixer)
        mixer->mix(reinterpret_cast<int16_t*>(stream), bytes / int(2 * sizeof(int16_t)));
    else
        std::memset(stream, 0, size_t(bytes));
}

}  // namespace

AudioSystem::AudioSystem(const Time& time, const Resources& resources, Log& log)
    : time_(time), resources_(resources), log_(log) {}

AudioSystem::~AudioSystem() { close(); }

AudioSystem::MixerLock::MixerLock(const AudioSystem& audio)
    : device_(audio.output_ ? audio.output_->device : 0), mixer_(audio.output_ ? audio.output_->mixer.get() : nullptr) {
    if (device_ != 0) SDL_LockAudioDevice(device_);
}

AudioSystem::MixerLock::~MixerLock() {
    if (device_ != 0) SDL_UnlockAudioDevice(device_);
}

int AudioSystem::outputRate() const { return output_ ? output_->mixer->rate() : 0; }

void AudioSystem::open(bool forceNull) {
    if (device_ != Device::None) return;
    ++generation_;
    const char* env = std::getenv("TRICKDOOR_AUDIO");
    if (forceNull || (env && std::strcmp(env, "null") == 0)) {
        device_ = Device::Null;
        log_.info("audio: null device");
        return;
    }
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        device_ = Device::Null;
        log_.warning(std::string("audio: no sound output (") + SDL_GetError() + "), the game runs muted");
        return;
    }
    auto output = std::make_unique<Output>();
    SDL_AudioSpec want{};
    want.freq = 44100;
    want.format = AUDIO_S16SYS;
    want.channels = 2;
    want.samples = 1024;  // about 23 ms
    want.callback = mixInto;
    want.userdata = output.get();
    SDL_AudioSpec have{};
    // The mixer makes any rate; SDL converts anything else (format, channels) itself.
    output->device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
    if (output->device == 0) {
        log_.warning(std::string("audio: no sound device (") + SDL_GetError() + "), the game runs muted");
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        device_ = Device::Null;
        return;
    }
    // A device opens paused: its thread calls back only once it is started, below.
    output->mixer = std::make_unique<Mixer>(have.freq, have.samples);
    output_ = std::move(output);
    device_ = Device::Output;
    SDL_PauseAudioDevice(output_->device, 0);
    log_.info(std::string("audio: ") + SDL_GetCurrentAudioDriver() + " output at " + std::to_string(have.freq) + " Hz");
}

void AudioSystem::close() {
    if (device_ == Device::None) return;
    for (AudioSource* src : sources_) {
        src->Stop();
        src->releaseDeviceSource();
    }
    if (output_) {
        SDL_CloseAudioDevice(output_->device);  // waits for the device's thread to finish
        output_.reset();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    device_ = Device::None;
}

void AudioSystem::update() {
    if (device_ == Device::None) return;
    const float dt = time_.unscaledDeltaTime();
    for (AudioSource* src : sources_) {
        if (src->onDevice())
            src->pollDevice();
        else
            src->advance(dt);
    }
}

std::shared_ptr<AudioClip> AudioSystem::clip(std::string_view resourcePath) {
    if (auto it = clips_.find(resourcePath); it != clips_.end()) return it->second;
    std::shared_ptr<AudioClip> clip;
    if (auto file = resources_.find(resourcePath, {".wav", ".ogg"}))
        clip = AudioClip::loadFile(log_, file->string(), std::string(resourcePath), streamLongerThan_);
    else
        log_.error("audio clip not found: " + std::string(resourcePath));
    clips_.emplace(std::string(resourcePath), clip);
    return clip;
}

void AudioSystem::clearClips() { clips_.clear(); }

void AudioSystem::add(AudioSource* src) { sources_.push_back(src); }

void AudioSystem::remove(AudioSource* src) {
    sources_.erase(std::remove(sources_.begin(), sources_.end(), src), sources_.end());
}

}  // namespace eng
