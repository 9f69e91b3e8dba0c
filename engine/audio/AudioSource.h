#pragma once
// An audio channel: one clip at a time, with loop, volume, pitch and mute.
#include <memory>
#include <string>

#include "engine/scene/Component.h"

namespace eng {

class AudioClip;
class AudioStream;
class AudioSystem;
template <class C> class TypeBuilder;

class AudioSource : public Component {
public:
    AudioSource();
    ~AudioSource() override;

    // Changing the clip stops what was playing.
    void setClip(std::shared_ptr<AudioClip> clip);
    const std::shared_ptr<AudioClip>& clip() const { return clip_; }

    bool loop() const { return loop_; }
    void setLoop(bool on);
    // 0..1; higher values play at full volume, negative ones are silent.
    float volume() const { return volume_; }
    void setVolume(float v);
    // Playback speed (1 normal); never negative.
    float pitch() const { return pitch_; }
    void setPitch(float p);
    // A muted channel goes on playing silently and stays busy.
    bool mute() const { return mute_; }
    void setMute(bool on);

    // From the start of the clip; without a clip nothing plays and the channel stays idle.
    void Play();
    void Stop();
    void Pause();
    void UnPause();
    // Playing (audible or muted); false when stopped, paused or clipless.
    bool isPlaying() const;
    bool isPaused() const { return state_ == State::Paused; }
    // Seconds into the clip.
    float time() const;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    // Level data: "clip" (resource path), "loop", "volume", "pitch", "mute", "playOnAwake".
    static void describe(TypeBuilder<AudioSource>& t);

protected:
    void onAttached() override;

private:
    friend class AudioSystem;
    enum class State { Stopped, Playing, Paused };

    float gain() const { return mute_ ? 0.0f : volume_; }
    void applySettings();      // pushes loop, gain and pitch to the device source
    void advance(float realSeconds);  // null device bookkeeping
    void pollDevice();         // real device: tops up a stream, notices a clip that ran out
    void releaseDeviceSource();
    bool onDevice() const;     // holds a voice of the open output's mixer

    std::shared_ptr<AudioClip> clip_;
    std::string clipPath_;
    bool loop_ = false;
    float volume_ = 1.0f;
    float pitch_ = 1.0f;
    bool mute_ = false;
    bool playOnAwake_ = false;
    State state_ = State::Stopped;
    double position_ = 0;      // seconds into the clip (null device)
    uint64_t startedFrame_ = 0;  // the frame Play() ran in: the clock starts after it
    AudioSystem* audio_ = nullptr;  // the system of its context, from attachment on
    uint32_t voice_ = 0;
    uint64_t voiceDevice_ = 0;
    std::unique_ptr<AudioStream> stream_;  // a streamed clip playing on the device
};

}  // namespace eng
