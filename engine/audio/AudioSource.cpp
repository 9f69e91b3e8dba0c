#include "engine/audio/AudioSource.h"
#include "engine/host/EngineContext.h"

#include <AL/al.h>

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioStream.h"
#include "engine/audio/AudioSystem.h"
#include "engine/reflect/Reflect.h"
#include "engine/time/Clock.h"

namespace eng {

TRICKDOOR_REFLECT(AudioSource) { AudioSource::describe(t); }

void AudioSource::describe(TypeBuilder<AudioSource>& t) {
    t.field("clip", &AudioSource::clipPath_);
    t.field("loop", &AudioSource::loop_);
    t.field("volume", &AudioSource::volume_);
    t.field("pitch", &AudioSource::pitch_);
    t.field("mute", &AudioSource::mute_);
    t.field("playOnAwake", &AudioSource::playOnAwake_);
    t.operation("Play", &AudioSource::Play);
    t.operation("Stop", &AudioSource::Stop);
    t.operation("Pause", &AudioSource::Pause);
    t.operation("UnPause", &AudioSource::UnPause);
}

namespace {
float clampVolume(float v) { return std::isnan(v) ? 0.0f : std::clamp(v, 0.0f, 1.0f); }
float clampPitch(float p) { return std::isnan(p) || p < 0 ? 0.0f : p; }
}  // namespace

AudioSource::AudioSource() = default;

void AudioSource::onAttached() {
    audio_ = &engine().audio;
    audio_->add(this);
}

AudioSource::~AudioSource() {
    releaseDeviceSource();
    if (audio_) audio_->remove(this);
}

void AudioSource::Awake() {
    // Level data writes the fields directly; bring them into range once.
    volume_ = clampVolume(volume_);
    pitch_ = clampPitch(pitch_);
    if (!clip_ && !clipPath_.empty()) clip_ = engine().audio.clip(clipPath_);
}

void AudioSource::OnEnable() {
    if (playOnAwake_) Play();
}

void AudioSource::OnDisable() { Stop(); }

void AudioSource::OnDestroy() {
    Stop();
    releaseDeviceSource();
}

void AudioSource::setClip(std::shared_ptr<AudioClip> clip) {
    if (clip == clip_) return;
    Stop();
    if (onDevice()) alSourcei(alSource_, AL_BUFFER, 0);
    clip_ = std::move(clip);
    clipPath_ = clip_ ? clip_->name() : std::string();
}

void AudioSource::setLoop(bool on) {
    loop_ = on;
    applySettings();
}

void AudioSource::setVolume(float v) {
    volume_ = clampVolume(v);
    applySettings();
}

void AudioSource::setPitch(float p) {
    pitch_ = clampPitch(p);
    applySettings();
}

void AudioSource::setMute(bool on) {
    mute_ = on;
    applySettings();
}

bool AudioSource::onDevice() const {
    return alSource_ != 0 && alSourceDevice_ == engine().audio.deviceGeneration() &&
           engine().audio.device() == AudioSystem::Device::OpenAL;
}

void AudioSource::applySettings() {
    if (!onDevice()) return;
    alSourcei(alSource_, AL_LOOPING, loop_ && !stream_ ? AL_TRUE : AL_FALSE);  // a stream loops itself
    alSourcef(alSource_, AL_GAIN, gain());
    alSourcef(alSource_, AL_PITCH, pitch_);
}

void AudioSource::Play() {
    engine().audio.open();
    Stop();
    if (!clip_) return;  // nothing to hear; the channel stays idle
    position_ = 0;
    startedFrame_ = engine().time.frameCount();
    state_ = State::Playing;
    if (engine().audio.device() != AudioSystem::Device::OpenAL) return;

    if (!onDevice()) {
        alGetError();
        ALuint id = 0;
        alGenSources(1, &id);
        if (alGetError() != AL_NO_ERROR) return;  // out of voices: keep time like the null device
        alSource_ = id;
        alSourceDevice_ = engine().audio.deviceGeneration();
        alSourcei(alSource_, AL_SOURCE_RELATIVE, AL_TRUE);
        alSource3f(alSource_, AL_POSITION, 0, 0, 0);
    }
    if (clip_->streamed()) {
        stream_ = std::make_unique<AudioStream>(clip_);
        if (!stream_->start(alSource_, loop_)) {
            releaseDeviceSource();  // the file cannot be read now: keep time without the device
            return;
        }
        applySettings();
        alSourcePlay(alSource_);
        return;
    }
    const ALuint buffer = clip_->alBuffer(engine().audio);
    if (!buffer) {
        releaseDeviceSource();  // the clip could not be uploaded: keep time without the device
        return;
    }
    alSourcei(alSource_, AL_BUFFER, ALint(buffer));
    applySettings();
    alSourcePlay(alSource_);
}

void AudioSource::Stop() {
    state_ = State::Stopped;
    position_ = 0;
    if (onDevice()) {
        alSourceStop(alSource_);
        if (stream_) stream_->deleteBuffers(alSource_);
    }
    stream_.reset();
}

void AudioSource::Pause() {
    if (!isPlaying()) return;
    state_ = State::Paused;
    if (onDevice()) alSourcePause(alSource_);
}

void AudioSource::UnPause() {
    if (state_ != State::Paused) return;
    state_ = State::Playing;
    if (onDevice()) alSourcePlay(alSource_);
}

bool AudioSource::isPlaying() const {
    if (state_ != State::Playing) return false;
    // A stream's source stops for a moment when a long frame lets it run dry; only the end of
    // the clip ends it (the next frame's pollDevice then stops the channel too).
    if (stream_) return !onDevice() || !stream_->playedOut(alSource_);
    if (onDevice()) {
        ALint st = AL_STOPPED;
        alGetSourcei(alSource_, AL_SOURCE_STATE, &st);
        return st == AL_PLAYING;
    }
    return true;
}

float AudioSource::time() const {
    if (state_ == State::Stopped) return 0;
    if (stream_ && onDevice()) return stream_->position(alSource_);
    if (onDevice()) {
        ALfloat t = 0;
        alGetSourcef(alSource_, AL_SEC_OFFSET, &t);
        return t;
    }
    return float(position_);
}

void AudioSource::advance(float realSeconds) {
    if (state_ != State::Playing) return;
    if (engine().time.frameCount() == startedFrame_) return;  // started during this frame: its clock starts now
    const double length = clip_ ? clip_->length() : 0.0;
    position_ += double(realSeconds) * pitch_;
    if (position_ + 1e-6 < length) return;
    if (loop_ && length > 0)
        position_ = std::max(0.0, std::fmod(position_ + 1e-6, length) - 1e-6);  // the same slack as above
    else
        Stop();
}

void AudioSource::pollDevice() {
    if (state_ != State::Playing) return;
    if (stream_) {
        if (!stream_->refill(alSource_, loop_)) Stop();
        return;
    }
    ALint st = AL_STOPPED;
    alGetSourcei(alSource_, AL_SOURCE_STATE, &st);
    if (st == AL_STOPPED) state_ = State::Stopped;
}

void AudioSource::releaseDeviceSource() {
    if (onDevice()) {
        ALuint id = alSource_;
        alSourceStop(id);
        if (stream_) stream_->deleteBuffers(id);
        alSourcei(id, AL_BUFFER, 0);
        alDeleteSources(1, &id);
    }
    stream_.reset();
    alSource_ = 0;
    alSourceDevice_ = 0;
}

}  // namespace eng
