#pragma once
// Reads a movie file: its pictures one after another as RGBA frames with their times, and its
// first sound track whole as 16-bit samples. FFmpeg does the work, in a module loaded on first use;
// nothing of it shows here.
//
// A file that cannot be opened, has no picture track, or whose data stops or turns to garbage
// before its stated length is a failure: `error()` then says what, once, and no more frames come.
#include <cstdint>
#include <filesystem>
#include <glm/glm.hpp>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace eng {

// One picture: rows top to bottom, R, G, B, A bytes, no padding (pitch = width * 4).
struct VideoFrame {
    glm::ivec2 size{0};
    double time = 0;  // seconds from the start of the movie when it is shown
    std::vector<uint8_t> rgba;
};

// A sound track decoded whole, interleaved.
struct VideoSound {
    int frequency = 0;
    int channels = 0;  // 1 or 2
    std::vector<int16_t> samples;
};

class VideoDecoder {
public:
    // Null, with the reason in `error`, when the file cannot be opened as a movie with pictures, or
    // when the decoder module (libtrickdoor_video.so, loaded on first use) is not there.
    static std::unique_ptr<VideoDecoder> open(const std::filesystem::path& file, std::string* error);
    virtual ~VideoDecoder() = default;
    VideoDecoder(const VideoDecoder&) = delete;
    VideoDecoder& operator=(const VideoDecoder&) = delete;

    virtual glm::ivec2 size() const = 0;
    // The length the file states for its pictures (seconds); 0 when it states none.
    virtual double duration() const = 0;
    virtual double frameRate() const = 0;

    // The next picture into `out` (its buffer is reused). False at the end of the movie, or on a
    // fault: then `failed()` is true and `error()` says what.
    virtual bool next(VideoFrame& out) = 0;
    // Time of the last picture handed out plus one frame: how far the movie got.
    virtual double reached() const = 0;
    bool failed() const { return !error_.empty(); }
    const std::string& error() const { return error_; }

    // The first sound track, read from the file on its own; nothing when there is none or it
    // cannot be decoded (a movie plays on silently).
    static std::optional<VideoSound> readSound(const std::filesystem::path& file);

protected:
    VideoDecoder() = default;
    std::string error_;
};

}  // namespace eng
