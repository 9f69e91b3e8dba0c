#include "engine/audio/AudioSystem.h"

#include "engine/host/EngineContext.h"

#include <AL/al.h>
#include <AL/alc.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "engine/audio/AudioSource.h"
#include "engine/io/Log.h"
#include "engine/time/Clock.h"

namespace eng {

namespace {
struct State {
    AudioSystem::Device device = AudioSystem::Device::None;
    ALCdevice* alDevice = nullptr;
    ALCcontext* alContext = nullptr;
    uint64_t generation = 0;
    std::vector<AudioSource*> sources;
};
State& state() { return engine().local<State>(); }
}  // namespace

void AudioSystem::open(bool forceNull) {
    State& s = state();
    if (s.device != Device::None) return;
    ++s.generation;
    const char* env = std::getenv("TRICKDOOR_AUDIO");
    if (forceNull || (env && std::strcmp(env, "null") == 0)) {
        s.device = Device::Null;
        log::info("audio: null device");
        return;
    }
    s.alDevice = alcOpenDevice(nullptr);
    if (!s.alDevice) {
        s.device = Device::Null;
        log::warning("audio: no sound device, the game runs muted");
        return;
    }
    s.alContext = alcCreateContext(s.alDevice, nullptr);
    if (!s.alContext || !alcMakeContextCurrent(s.alContext)) {
        if (s.alContext) alcDestroyContext(s.alContext);
        alcCloseDevice(s.alDevice);
        s.alContext = nullptr;
        s.alDevice = nullptr;
        s.device = Device::Null;
        log::warning("audio: no sound context, the game runs muted");
        return;
    }
    s.device = Device::OpenAL;
    const char* name = alcGetString(s.alDevice, ALC_DEVICE_SPECIFIER);
    log::info(std::string("audio: OpenAL device ") + (name ? name : "?"));
}

void AudioSystem::close() {
    State& s = state();
    if (s.device == Device::None) return;
    for (AudioSource* src : s.sources) {
        src->Stop();
        src->releaseDeviceSource();
    }
    if (s.device == Device::OpenAL) {
        alcMakeContextCurrent(nullptr);
        alcDestroyContext(s.alContext);
        alcCloseDevice(s.alDevice);  // takes every buffer with it
    }
    s.alContext = nullptr;
    s.alDevice = nullptr;
    s.device = Device::None;
}

AudioSystem::Device AudioSystem::device() { return state().device; }
uint64_t AudioSystem::deviceGeneration() { return state().generation; }

void AudioSystem::update() {
    State& s = state();
    if (s.device == Device::None) return;
    const float dt = engine().time.unscaledDeltaTime();
    for (AudioSource* src : s.sources) {
        if (src->onDevice())
            src->pollDevice();
        else
            src->advance(dt);
    }
}

const std::vector<AudioSource*>& AudioSystem::sources() { return state().sources; }

void AudioSystem::add(AudioSource* src) { state().sources.push_back(src); }

void AudioSystem::remove(AudioSource* src) {
    auto& v = state().sources;
    v.erase(std::remove(v.begin(), v.end(), src), v.end());
}

}  // namespace eng
