#pragma once
// A long clip played from its file: the channel's voice in the mixer gets the samples a little at
// a time, topped up once a frame, so they are never all in memory at once (the menu music is 16 MB
// decoded). Looping is done here: at the end of the file the stream goes on from its start.
#include <cstdint>
#include <memory>
#include <vector>

typedef struct sf_private_tag SNDFILE;

namespace eng {

class AudioClip;
class Log;
class Mixer;

class AudioStream {
public:
    // Frames decoded at a time; a frame tops the voice up by at most kChunksPerFrame of them, and
    // the first chunks are decoded when it starts.
    static constexpr int kFramesPerChunk = 4096;
    static constexpr int kChunksPerFrame = 4;

    explicit AudioStream(std::shared_ptr<AudioClip> clip);
    ~AudioStream();  // closes the file
    AudioStream(const AudioStream&) = delete;
    AudioStream& operator=(const AudioStream&) = delete;

    // Starts `voice` as a stream from the start of the clip and feeds it its first chunks. False,
    // with one error line, when the file cannot be read.
    bool start(Mixer& mixer, uint32_t voice, bool loop, Log& log);
    // Once a frame: tops the voice up. False once a clip that does not loop has played to its end.
    bool refill(Mixer& mixer, uint32_t voice, bool loop);
    // Seconds into the clip.
    float position(const Mixer& mixer, uint32_t voice) const;
    // True once a clip that does not loop has been read to its end and the voice has played all
    // of it (a voice that merely ran dry between two frames has not played out).
    bool playedOut(const Mixer& mixer, uint32_t voice) const;

private:
    void feed(Mixer& mixer, uint32_t voice, bool loop, int chunks);

    std::shared_ptr<AudioClip> clip_;
    SNDFILE* file_ = nullptr;
    int fileChannels_ = 0;
    bool readToEnd_ = false;  // a clip that does not loop has been read to its end
    std::vector<int16_t> scratch_;
};

}  // namespace eng
