#pragma once
// A long clip played from its file through a few small OpenAL buffers that are refilled as the
// device uses them up, so its samples are never all in memory at once (the menu music is 16 MB
// decoded). Looping is done here: at the end of the file the stream goes on from its start.
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

typedef struct sf_private_tag SNDFILE;

namespace eng {

class AudioClip;

class AudioStream {
public:
    static constexpr int kBuffers = 4;
    static constexpr int kFramesPerBuffer = 16384;  // about 0.37 s at 44.1 kHz

    explicit AudioStream(std::shared_ptr<AudioClip> clip);
    // Closes the file; the buffers must have been handed back first (deleteBuffers).
    ~AudioStream();
    AudioStream(const AudioStream&) = delete;
    AudioStream& operator=(const AudioStream&) = delete;

    // Fills the buffers from the start of the clip and queues them on `source` (which must have
    // no buffer of its own). False, with one error line, when the file cannot be read.
    bool start(uint32_t source, bool loop);
    // Once a frame: refills and requeues the buffers the device has played, and restarts a source
    // that ran dry. False once a clip that does not loop has played to its end.
    bool refill(uint32_t source, bool loop);
    // Seconds into the clip.
    float position(uint32_t source) const;
    // True once a clip that does not loop has been read to its end and `source` has played every
    // buffer of it (a source that merely ran dry between two refills has not played out).
    bool playedOut(uint32_t source) const;
    // Takes the buffers off `source` and deletes them (the device must still be open).
    void deleteBuffers(uint32_t source);

private:
    int fill(uint32_t buffer, bool loop);  // frames put into `buffer`; 0 at the end

    std::shared_ptr<AudioClip> clip_;
    SNDFILE* file_ = nullptr;
    int fileChannels_ = 0;
    std::array<uint32_t, kBuffers> buffers_{};
    std::array<int, kBuffers> framesIn_{};  // frames each buffer holds
    bool made_ = false;
    bool readToEnd_ = false;                 // the last fill reached the end of a clip that does not loop
    int64_t playedFrames_ = 0;               // frames of the buffers already played
    std::vector<int16_t> scratch_;
};

}  // namespace eng
