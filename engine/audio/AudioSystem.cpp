#include "engine/audio/AudioSystem.h"

#include <AL/al.h>
#include <AL/alc.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/io/Log.h"
#include "engine/io/Resources.h"
#include "engine/time/Clock.h"

namespace eng {

struct AudioSystem::OpenAl {
    ALCdevice* device = nullptr;
    ALCcontext* context = nullptr;
};

AudioSystem::AudioSystem(const Time& time, const Resources& resources) : time_(time), resources_(resources) {}

AudioSystem::~AudioSystem() { close(); }

void AudioSystem::open(bool forceNull) {
    if (device_ != Device::None) return;
    ++generation_;
    const char* env = std::getenv("TRICKDOOR_AUDIO");
    if (forceNull || (env && std::strcmp(env, "null") == 0)) {
        device_ = Device::Null;
        log::info("audio: null device");
        return;
    }
    ALCdevice* alDevice = alcOpenDevice(nullptr);
    if (!alDevice) {
        device_ = Device::Null;
        log::warning("audio: no sound device, the game runs muted");
        return;
    }
    ALCcontext* alContext = alcCreateContext(alDevice, nullptr);
    if (!alContext || !alcMakeContextCurrent(alContext)) {
        if (alContext) alcDestroyContext(alContext);
        alcCloseDevice(alDevice);
        device_ = Device::Null;
        log::warning("audio: no sound context, the game runs muted");
        return;
    }
    al_ = std::make_shared<OpenAl>(OpenAl{alDevice, alContext});
    device_ = Device::OpenAL;
    const char* name = alcGetString(alDevice, ALC_DEVICE_SPECIFIER);
    log::info(std::string("audio: OpenAL device ") + (name ? name : "?"));
}

void AudioSystem::close() {
    if (device_ == Device::None) return;
    for (AudioSource* src : sources_) {
        src->Stop();
        src->releaseDeviceSource();
    }
    if (al_) {
        alcMakeContextCurrent(nullptr);
        alcDestroyContext(al_->context);
        alcCloseDevice(al_->device);  // takes every buffer with it
        al_.reset();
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
        clip = AudioClip::loadFile(file->string(), std::string(resourcePath), streamLongerThan_);
    else
        log::error("audio clip not found: " + std::string(resourcePath));
    clips_.emplace(std::string(resourcePath), clip);
    return clip;
}

void AudioSystem::clearClips() { clips_.clear(); }

void AudioSystem::add(AudioSource* src) { sources_.push_back(src); }

void AudioSystem::remove(AudioSource* src) {
    sources_.erase(std::remove(sources_.begin(), sources_.end(), src), sources_.end());
}

}  // namespace eng
