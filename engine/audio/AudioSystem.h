#pragma once
// The audio device: OpenAL Soft, or a null device that plays nothing but keeps time.
//
// Under the null device a playing channel reports playing for its clip's length divided by its
// pitch, counted in real time (the unscaled frame time), so a pause panel that holds the time
// scale at 0 does not freeze sounds; a looping channel plays on until stopped.
#include <cstdint>
#include <string>
#include <vector>

namespace eng {

class AudioSource;

class AudioSystem {
public:
    enum class Device { None, OpenAL, Null };

    // Opens the device once; later calls do nothing. TRICKDOOR_AUDIO=null, `forceNull`, or a
    // machine with no usable device give the null device (the game runs muted).
    static void open(bool forceNull = false);
    // Closes the device; every channel stops. The next use opens it again.
    static void close();
    static Device device();
    static bool isNull() { return device() != Device::OpenAL; }
    // Counts openings, so buffers and sources made for an older device are not reused.
    static uint64_t deviceGeneration();

    // Once a frame, after drawing: advances the null device's clocks, notices finished clips.
    static void update();

    // Live channels (registered by AudioSource).
    static const std::vector<AudioSource*>& sources();

private:
    friend class AudioSource;
    static void add(AudioSource* s);
    static void remove(AudioSource* s);
};

}  // namespace eng
