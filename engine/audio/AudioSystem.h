#pragma once
// The audio device: SDL's audio output fed by the game's own mixer (engine/audio/Mixer.h), or a
// null device that plays nothing but keeps time.
//
// Under the null device a playing channel reports playing for its clip's length divided by its
// pitch, counted in real time (the unscaled frame time), so a pause panel that holds the time
// scale at 0 does not freeze sounds; a looping channel plays on until stopped.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

class AudioClip;
class Log;
class AudioSource;
class Mixer;
class Resources;
class Time;

class AudioSystem {
public:
    enum class Device { None, Output, Null };

    // Reads the frame's real time from the clock and its clips from the resources.
    AudioSystem(const Time& time, const Resources& resources, Log& log);
    // Closes the device.
    ~AudioSystem();
    AudioSystem(const AudioSystem&) = delete;
    AudioSystem& operator=(const AudioSystem&) = delete;

    // Opens the device once; later calls do nothing. TRICKDOOR_AUDIO=null, `forceNull`, or a
    // machine with no usable device give the null device (the game runs muted).
    void open(bool forceNull = false);
    // Closes the device; every channel stops. The next use opens it again.
    void close();
    Device device() const { return device_; }
    bool isNull() const { return device_ != Device::Output; }
    // Counts openings, so a voice of an older device is not reused.
    uint64_t deviceGeneration() const { return generation_; }
    // The output's frames per second while the device is open; 0 otherwise.
    int outputRate() const;

    // The mixer, locked against the device's thread while the lock lives. Only while the output
    // is open (device() == Device::Output).
    class MixerLock {
    public:
        explicit MixerLock(const AudioSystem& audio);
        ~MixerLock();
        MixerLock(const MixerLock&) = delete;
        MixerLock& operator=(const MixerLock&) = delete;
        Mixer* operator->() const { return mixer_; }
        Mixer& operator*() const { return *mixer_; }

    private:
        uint32_t device_;
        Mixer* mixer_;
    };

    // Once a frame, after drawing: advances the null device's clocks, notices finished clips.
    void update();

    // Live channels (registered by AudioSource).
    const std::vector<AudioSource*>& sources() const { return sources_; }

    // "Sound/Jump" -> the clip, decoded on first use and kept. Null (and one error line) when
    // the file is missing or cannot be decoded; a missing name is remembered too, so a broken
    // name costs one error line, not one per play.
    std::shared_ptr<AudioClip> clip(std::string_view resourcePath);
    void clearClips();
    // Clips longer than this are played from their files a little at a time instead of being
    // decoded whole when loaded (the menu music); takes effect for clips loaded afterwards.
    static constexpr float kStreamLongerThan = 10.0f;
    void setStreamLongerThan(float seconds) { streamLongerThan_ = seconds; }

private:
    friend class AudioSource;
    void add(AudioSource* s);
    void remove(AudioSource* s);

public:
    struct Output;  // the SDL audio device and its mixer, while open

private:

    const Time& time_;
    const Resources& resources_;
    Log& log_;
    Device device_ = Device::None;
    uint64_t generation_ = 0;
    std::unique_ptr<Output> output_;
    std::vector<AudioSource*> sources_;
    std::map<std::string, std::shared_ptr<AudioClip>, std::less<>> clips_;
    float streamLongerThan_ = kStreamLongerThan;
};

}  // namespace eng
