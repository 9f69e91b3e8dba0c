#include "engine/audio/AudioSource.h"
#include "engine/host/EngineContext.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioStream.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/Mixer.h"
#include "engine/reflect/Reflect.h"
#include "engine/time/Clock.h"

namespace eng {

TRICKDOOR_REFLECT(AudioSource) { AudioSource::describe(t); }

// A static member, so it can take the addresses of the private fields.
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
// NaN is tested first because its comparisons are false and std::clamp would hand it back
// unchanged.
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
    // A clip named in level data is loaded by Awake, so Awake has to run before this for Play to
    // have something to start.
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
    return voice_ != 0 && voiceDevice_ == engine().audio.deviceGeneration() &&
           engine().audio.device() == AudioSystem::Device::Output;
}

void AudioSource::applySettings() {
    if (!onDevice()) return;
    AudioSystem::MixerLock mixer(engine().audio);
    mixer->set(voice_, gain(), pitch_, loop_ && !stream_);  // a stream loops itself
}

void AudioSource::Play() {
    engine().audio.open();
    Stop();
    if (!clip_) return;  // nothing to hear; the channel stays idle
    position_ = 0;
    startedFrame_ = engine().time.frameCount();
    state_ = State::Playing;
    if (engine().audio.device() != AudioSystem::Device::Output) return;

    AudioSystem::MixerLock mixer(engine().audio);
    if (!onDevice()) {
        voice_ = mixer->add();
        voiceDevice_ = engine().audio.deviceGeneration();
    }
    mixer->set(voice_, gain(), pitch_, loop_ && !clip_->streamed());
    if (clip_->streamed()) {
        stream_ = std::make_unique<AudioStream>(clip_);
        if (!stream_->start(*mixer, voice_, loop_, engine().log)) {
            mixer->stop(voice_);
            stream_.reset();  // the file cannot be read now: keep time without the device
            mixer->remove(voice_);
            voice_ = 0;
        }
        return;
    }
    if (clip_->samples().empty()) {
        mixer->remove(voice_);  // nothing decoded to hear: keep time without the device
        voice_ = 0;
        return;
    }
    mixer->play(voice_, clip_);
}

void AudioSource::Stop() {
    state_ = State::Stopped;
    position_ = 0;
    if (onDevice()) {
        AudioSystem::MixerLock mixer(engine().audio);
        mixer->stop(voice_);
    }
    stream_.reset();
}

void AudioSource::Pause() {
    if (!isPlaying()) return;
    state_ = State::Paused;
    if (onDevice()) AudioSystem::MixerLock(engine().audio)->setPaused(voice_, true);
}

void AudioSource::UnPause() {
    if (state_ != State::Paused) return;
    state_ = State::Playing;
    if (onDevice()) AudioSystem::MixerLock(engine().audio)->setPaused(voice_, false);
}

bool AudioSource::isPlaying() const {
    if (state_ != State::Playing) return false;
    // A stream's source stops for a moment when a long frame lets it run dry; only the end of
    // the clip ends it (the next frame's pollDevice then stops the channel too).
    if (!onDevice()) return true;
    AudioSystem::MixerLock mixer(engine().audio);
    if (stream_) return !stream_->playedOut(*mixer, voice_);
    return mixer->active(voice_);
}

float AudioSource::time() const {
    if (state_ == State::Stopped) return 0;
    if (onDevice()) {
        AudioSystem::MixerLock mixer(engine().audio);
        if (stream_) return stream_->position(*mixer, voice_);
        return clip_ && clip_->frequency() > 0 ? float(mixer->position(voice_) / clip_->frequency()) : 0.0f;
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
    bool over = false;
    {
        AudioSystem::MixerLock mixer(engine().audio);
        over = stream_ ? !stream_->refill(*mixer, voice_, loop_) : !mixer->active(voice_);
    }
    if (over) Stop();
}

void AudioSource::releaseDeviceSource() {
    if (onDevice()) AudioSystem::MixerLock(engine().audio)->remove(voice_);
    stream_.reset();
    voice_ = 0;
    voiceDevice_ = 0;
}

}  // namespace eng
