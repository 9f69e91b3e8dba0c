#pragma once
// The game's own mixer: every playing channel's samples, resampled to the output's rate (linear
// between neighbours, which also plays a channel's pitch), scaled by its gain, summed and clipped
// into 16-bit stereo. mix() runs on the audio device's thread; the AudioSystem calls everything
// else with the device locked, so the two threads never meet in here.
//
// A voice plays either a decoded clip (its samples are read in place, never copied) or a stream
// that its channel feeds a little at a time from the file (feed()), through a ring of fixed size.
#include <cstdint>
#include <memory>
#include <vector>

namespace eng {

class AudioClip;

class Mixer {
public:
    // Frames a stream's ring holds: about 1.5 s at 44.1 kHz.
    static constexpr size_t kStreamFrames = 65536;
    // What a mono voice puts on each side, times its gain: 1/sqrt(2).
    static constexpr float kMonoSideLevel = 0.70710678f;

    // `rate`: output frames per second; `maxFrames`: the most frames one mix() is asked for
    // (larger requests are mixed in pieces).
    Mixer(int rate, int maxFrames);
    int rate() const { return rate_; }

    // A voice for one channel; ids are never 0. Removing stops it and drops what it holds.
    uint32_t add();
    void remove(uint32_t voice);

    // Plays the decoded clip from its start (with the voice's gain, pitch and loop).
    void play(uint32_t voice, std::shared_ptr<const AudioClip> clip);
    // Starts a stream of `channels` (1 or 2) at `rate`, empty: the channel feeds it.
    void playStream(uint32_t voice, int channels, int rate);
    // Appends frames to a stream; takes at most room() of them and says how many it took.
    size_t feed(uint32_t voice, const int16_t* samples, size_t frames);
    size_t room(uint32_t voice) const;
    // No more frames come: once the ring is played the stream is over.
    void endStream(uint32_t voice);
    void stop(uint32_t voice);
    void setPaused(uint32_t voice, bool paused);
    void set(uint32_t voice, float gain, float pitch, bool loop);

    // Playing or paused; false once a clip that does not loop, or an ended stream, has played out.
    bool active(uint32_t voice) const;
    // Decoded clip: the frame it is at (wrapped when it loops). Stream: frames taken off the ring.
    double position(uint32_t voice) const;

    // Fills `frames` stereo frames (interleaved left, right).
    void mix(int16_t* out, int frames);

private:
    struct Voice {
        bool inUse = false;
        bool active = false;
        bool paused = false;
        float gain = 1;
        float pitch = 1;
        bool loop = false;
        int channels = 1;
        int rate = 0;
        double position = 0;  // decoded: frames into the clip; stream: between the ring's first two frames
        // A decoded clip.
        std::shared_ptr<const AudioClip> clip;
        // A stream.
        bool stream = false;
        bool ended = false;  // endStream() was called
        std::vector<int16_t> ring;
        size_t head = 0;   // first frame waiting
        size_t count = 0;  // frames waiting
        int64_t consumed = 0;
    };
    Voice* find(uint32_t voice);
    const Voice* find(uint32_t voice) const;
    void mixVoice(Voice& v, float* into, int frames) const;

    int rate_;
    std::vector<Voice> voices_;  // voice id = index + 1
    std::vector<float> sum_;
};

}  // namespace eng
