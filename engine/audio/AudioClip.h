#pragma once
// A decoded sound: 16-bit PCM read once from a WAV or OGG file under resources/.
#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

typedef struct sf_private_tag SNDFILE;

namespace eng {

class Log;

class AudioClip {
public:
    // Decodes a file; null (and one error line) when it cannot be decoded. The audio system
    // keeps the clips loaded by resource name (AudioSystem::clip). A clip longer than
    // `streamLongerThan` seconds is not decoded here: only its format and length are read, and a
    // channel plays it from the file a little at a time (AudioStream).
    static std::shared_ptr<AudioClip> loadFile(Log& log, const std::string& file, std::string name,
                                               float streamLongerThan = kNeverStreamed);
    static constexpr float kNeverStreamed = 1e30f;
    // A silent clip of the given length, for tests of channel timing.
    static std::shared_ptr<AudioClip> silence(std::string name, float seconds, int frequency = 22050);
    // Samples already decoded elsewhere (a movie's sound track), interleaved, 1 or 2 channels.
    static std::shared_ptr<AudioClip> fromSamples(std::string name, int frequency, int channels,
                                                  std::vector<int16_t> samples);

    AudioClip() = default;
    ~AudioClip();
    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;

    const std::string& name() const { return name_; }
    float length() const { return frequency_ > 0 ? float(double(frames_) / frequency_) : 0.0f; }
    int frequency() const { return frequency_; }
    int channels() const { return channels_; }
    int64_t frames() const { return frames_; }
    // Played from its file through a stream; its samples are not kept.
    bool streamed() const { return !file_.empty(); }
    const std::string& file() const { return file_; }
    // The file as it was opened to read its format, still at its start, for the first stream of
    // the clip to take over (opening an Ogg file reads it through to find its length, so the music
    // is not opened twice before the first frame); null once taken, and for a decoded clip. The
    // caller closes what it takes.
    SNDFILE* takeOpenFile() { return openFile_.exchange(nullptr); }

    // Interleaved samples of `channels` channels; the mixer takes mono or stereo, so anything
    // wider is folded down to mono in place.
    static void foldToMono(std::vector<int16_t>& samples, int channels);

    // The decoded samples, interleaved; empty for a streamed clip. The mixer reads them in place.
    const std::vector<int16_t>& samples() const { return samples_; }

private:
    std::string name_;
    int frequency_ = 0;
    int channels_ = 0;
    int64_t frames_ = 0;
    std::vector<int16_t> samples_;
    std::string file_;  // a streamed clip's file
    std::atomic<SNDFILE*> openFile_{nullptr};  // until its first stream takes it
};

}  // namespace eng
