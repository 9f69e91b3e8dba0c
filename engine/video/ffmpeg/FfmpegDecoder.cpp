// The movie decoder on FFmpeg, built as a module of its own (libtrickdoor_video.so) that the
// engine loads the first time a movie is opened: a game that shows no movie never maps FFmpeg and
// the many codec libraries it brings.
#include "engine/video/VideoDecoder.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/imgutils.h>
#include <libswresample/swresample.h>
#include <libswscale/swscale.h>
}

#include <cmath>
#include <cstdio>
#include <system_error>

#include "engine/io/Resources.h"

namespace eng {

namespace {

constexpr int kMaxSide = 4096;  // a picture of 64 MB; a start-up movie is far smaller
constexpr double kMaxSoundSeconds = 300;  // a start-up movie is seconds long; more is a wrong file

std::string describe(int code) {
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(code, text, sizeof text);
    return text;
}

// FFmpeg writes its own complaints to the terminal; the game says what went wrong itself, once.
void quietLibrary() {
    static const bool done = [] {
        av_log_set_level(AV_LOG_QUIET);
        return true;
    }();
    (void)done;
}

// Only plain files of a sensible size are opened, like every other file the game reads.
std::string checkFile(const std::filesystem::path& file) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) return "no such file";
    const auto bytes = std::filesystem::file_size(file, ec);
    if (ec || bytes > Resources::kMaxFileBytes) return "not a plain file of at most 64 MB";
    return {};
}

struct Opened {
    AVFormatContext* format = nullptr;
    AVCodecContext* codec = nullptr;
    int stream = -1;

    ~Opened() {
        avcodec_free_context(&codec);
        avformat_close_input(&format);
    }
};

// Opens the file and the decoder of its best track of `type`; the reason in `error` otherwise.
bool openTrack(const std::filesystem::path& file, AVMediaType type, Opened& o, std::string& error) {
    quietLibrary();
    if (error = checkFile(file); !error.empty()) return false;
    if (int r = avformat_open_input(&o.format, file.c_str(), nullptr, nullptr); r < 0) {
        error = "not a movie (" + describe(r) + ")";
        return false;
    }
    if (int r = avformat_find_stream_info(o.format, nullptr); r < 0) {
        error = "cannot read its tracks (" + describe(r) + ")";
        return false;
    }
    const AVCodec* decoder = nullptr;
    o.stream = av_find_best_stream(o.format, type, -1, -1, &decoder, 0);
    if (o.stream < 0 || !decoder) {
        error = type == AVMEDIA_TYPE_VIDEO ? "no picture track it can decode" : "no sound track";
        return false;
    }
    o.codec = avcodec_alloc_context3(decoder);
    if (!o.codec || avcodec_parameters_to_context(o.codec, o.format->streams[o.stream]->codecpar) < 0) {
        error = "cannot set up its decoder";
        return false;
    }
    o.codec->thread_count = 1;  // small movies; the frame loop must stay light and predictable
    if (int r = avcodec_open2(o.codec, decoder, nullptr); r < 0) {
        error = "cannot open its decoder (" + describe(r) + ")";
        return false;
    }
    return true;
}

}  // namespace

class FfmpegDecoder final : public VideoDecoder {
public:
    struct Impl;
    explicit FfmpegDecoder(std::unique_ptr<Impl> impl);
    ~FfmpegDecoder() override;

    glm::ivec2 size() const override;
    double duration() const override;
    double frameRate() const override;
    bool next(VideoFrame& out) override;
    double reached() const override;

private:
    std::string cutShort() const;
    std::unique_ptr<Impl> impl_;
};

struct FfmpegDecoder::Impl {
    Opened in;
    AVPacket* packet = av_packet_alloc();
    AVFrame* frame = av_frame_alloc();
    SwsContext* scaler = nullptr;
    glm::ivec2 size{0};
    double timeBase = 0;
    double startTime = 0;
    double duration = 0;
    double frameRate = 0;
    double lastTime = -1;
    bool draining = false;
    bool ended = false;

    ~Impl() {
        sws_freeContext(scaler);
        av_frame_free(&frame);
        av_packet_free(&packet);
    }
    double frameTime() const { return frameRate > 0 ? 1.0 / frameRate : 0.0; }
};

FfmpegDecoder::FfmpegDecoder(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
FfmpegDecoder::~FfmpegDecoder() = default;

std::unique_ptr<VideoDecoder> openMovie(const std::filesystem::path& file, std::string* error) {
    auto impl = std::make_unique<FfmpegDecoder::Impl>();
    std::string why;
    if (!impl->packet || !impl->frame) why = "out of memory";
    else openTrack(file, AVMEDIA_TYPE_VIDEO, impl->in, why);
    if (why.empty()) {
        const AVCodecContext* c = impl->in.codec;
        if (c->width <= 0 || c->height <= 0 || c->width > kMaxSide || c->height > kMaxSide)
            why = "picture size " + std::to_string(c->width) + "x" + std::to_string(c->height) + " out of range";
    }
    if (!why.empty()) {
        if (error) *error = why;
        return nullptr;
    }
    AVStream* s = impl->in.format->streams[impl->in.stream];
    impl->size = {impl->in.codec->width, impl->in.codec->height};
    impl->timeBase = av_q2d(s->time_base);
    impl->startTime = s->start_time != AV_NOPTS_VALUE ? double(s->start_time) * impl->timeBase : 0.0;
    if (s->duration != AV_NOPTS_VALUE && s->duration > 0) impl->duration = double(s->duration) * impl->timeBase;
    else if (impl->in.format->duration > 0) impl->duration = double(impl->in.format->duration) / AV_TIME_BASE;
    const AVRational rate = av_guess_frame_rate(impl->in.format, s, nullptr);
    impl->frameRate = rate.num > 0 && rate.den > 0 ? av_q2d(rate) : 0.0;
    if (!std::isfinite(impl->duration) || impl->duration < 0) impl->duration = 0;
    return std::make_unique<FfmpegDecoder>(std::move(impl));
}

glm::ivec2 FfmpegDecoder::size() const { return impl_->size; }
double FfmpegDecoder::duration() const { return impl_->duration; }
double FfmpegDecoder::frameRate() const { return impl_->frameRate; }
double FfmpegDecoder::reached() const { return impl_->lastTime < 0 ? 0.0 : impl_->lastTime + impl_->frameTime(); }

std::string FfmpegDecoder::cutShort() const {
    char text[96];
    std::snprintf(text, sizeof text, "it stops at %.2f s of %.2f s (the file is cut short)", reached(), duration());
    return text;
}

bool FfmpegDecoder::next(VideoFrame& out) {
    Impl& d = *impl_;
    if (d.ended || failed()) return false;
    auto fail = [&](std::string why) {
        error_ = std::move(why);
        d.ended = true;
        return false;
    };
    for (;;) {
        const int got = avcodec_receive_frame(d.in.codec, d.frame);
        if (got == 0) {
            if (d.frame->width != d.size.x || d.frame->height != d.size.y)
                return fail("its picture size changes part way");
            d.scaler = sws_getCachedContext(d.scaler, d.size.x, d.size.y, AVPixelFormat(d.frame->format), d.size.x,
                                            d.size.y, AV_PIX_FMT_RGBA, SWS_BILINEAR, nullptr, nullptr, nullptr);
            if (!d.scaler) return fail("its pictures cannot be converted");
            out.size = d.size;
            out.rgba.resize(size_t(d.size.x) * size_t(d.size.y) * 4);
            uint8_t* planes[4] = {out.rgba.data(), nullptr, nullptr, nullptr};
            int pitches[4] = {d.size.x * 4, 0, 0, 0};
            sws_scale(d.scaler, d.frame->data, d.frame->linesize, 0, d.size.y, planes, pitches);
            const int64_t stamp = d.frame->best_effort_timestamp;
            double t = stamp != AV_NOPTS_VALUE ? double(stamp) * d.timeBase - d.startTime : d.lastTime + d.frameTime();
            if (!std::isfinite(t) || t < d.lastTime) t = std::max(d.lastTime + d.frameTime(), 0.0);
            out.time = std::max(t, 0.0);
            d.lastTime = out.time;
            av_frame_unref(d.frame);
            return true;
        }
        if (got == AVERROR_EOF) {
            d.ended = true;
            if (d.lastTime < 0) return fail("no picture could be decoded");
            // Data that stops well before the stated length: a file cut short in copying.
            const double slack = std::max(1.5 * d.frameTime(), 0.05);
            if (d.duration > 0 && reached() + slack < d.duration) return fail(cutShort());
            return false;
        }
        if (got != AVERROR(EAGAIN)) return fail("its pictures cannot be decoded (" + describe(got) + ")");
        if (d.draining) return fail("its decoder stalls");
        const int read = av_read_frame(d.in.format, d.packet);
        if (read == AVERROR_EOF) {
            d.draining = true;
            avcodec_send_packet(d.in.codec, nullptr);
            continue;
        }
        if (read < 0) return fail("it cannot be read (" + describe(read) + ")");
        if (d.packet->stream_index != d.in.stream) {
            av_packet_unref(d.packet);
            continue;
        }
        const bool corrupt = (d.packet->flags & AV_PKT_FLAG_CORRUPT) != 0;
        const int sent = avcodec_send_packet(d.in.codec, d.packet);
        av_packet_unref(d.packet);
        // A picture whose data runs into the end of the file was cut off with the rest.
        if (corrupt) return fail(avio_feof(d.in.format->pb) ? cutShort() : "its data is damaged");
        if (sent < 0 && sent != AVERROR(EAGAIN)) return fail("its pictures cannot be decoded (" + describe(sent) + ")");
    }
}

std::optional<VideoSound> readMovieSound(const std::filesystem::path& file) {
    Opened in;
    std::string error;
    if (!openTrack(file, AVMEDIA_TYPE_AUDIO, in, error)) return std::nullopt;
    const AVCodecContext* c = in.codec;
    if (c->sample_rate <= 0 || c->sample_rate > 384000 || c->ch_layout.nb_channels <= 0) return std::nullopt;
    VideoSound sound;
    sound.frequency = c->sample_rate;
    sound.channels = c->ch_layout.nb_channels >= 2 ? 2 : 1;
    AVChannelLayout layout;
    av_channel_layout_default(&layout, sound.channels);
    AVChannelLayout from{};
    if (av_channel_layout_copy(&from, &c->ch_layout) < 0) return std::nullopt;
    SwrContext* resampler = nullptr;
    const bool ready = swr_alloc_set_opts2(&resampler, &layout, AV_SAMPLE_FMT_S16, sound.frequency, &from,
                                           c->sample_fmt, c->sample_rate, 0, nullptr) >= 0 &&
                       swr_init(resampler) >= 0;
    av_channel_layout_uninit(&from);
    av_channel_layout_uninit(&layout);
    if (!ready) {
        swr_free(&resampler);
        return std::nullopt;
    }
    AVPacket* packet = av_packet_alloc();
    AVFrame* frame = av_frame_alloc();
    const size_t limit = size_t(kMaxSoundSeconds * sound.frequency) * size_t(sound.channels);
    bool ok = packet && frame;
    // Appends what the resampler gives for `input` (null: what it still holds).
    auto convert = [&](const AVFrame* input) {
        const int room = swr_get_out_samples(resampler, input ? input->nb_samples : 0);
        if (room <= 0) return true;
        const size_t at = sound.samples.size();
        sound.samples.resize(at + size_t(room) * size_t(sound.channels));
        uint8_t* to[1] = {reinterpret_cast<uint8_t*>(sound.samples.data() + at)};
        const int made = swr_convert(resampler, to, room, input ? const_cast<const uint8_t**>(input->extended_data) : nullptr,
                                     input ? input->nb_samples : 0);
        sound.samples.resize(at + size_t(std::max(made, 0)) * size_t(sound.channels));
        return made >= 0 && sound.samples.size() <= limit;
    };
    bool draining = false;
    while (ok) {
        const int got = avcodec_receive_frame(in.codec, frame);
        if (got == 0) {
            ok = convert(frame);
            av_frame_unref(frame);
            continue;
        }
        if (got == AVERROR_EOF) break;
        if (got != AVERROR(EAGAIN) || draining) {
            ok = false;
            break;
        }
        const int read = av_read_frame(in.format, packet);
        if (read < 0) {
            draining = true;  // the end, or data that stops: keep what came
            avcodec_send_packet(in.codec, nullptr);
            continue;
        }
        if (packet->stream_index == in.stream) avcodec_send_packet(in.codec, packet);
        av_packet_unref(packet);
    }
    if (ok) ok = convert(nullptr);
    av_frame_free(&frame);
    av_packet_free(&packet);
    swr_free(&resampler);
    if (!ok || sound.samples.empty()) return std::nullopt;
    return sound;
}

}  // namespace eng

// The module's two entry points, found by name by engine/video/VideoModule.cpp.
extern "C" __attribute__((visibility("default"))) eng::VideoDecoder* trickdoor_video_open(
    const std::filesystem::path* file, std::string* error) {
    return eng::openMovie(*file, error).release();
}

extern "C" __attribute__((visibility("default"))) bool trickdoor_video_sound(const std::filesystem::path* file,
                                                                              eng::VideoSound* out) {
    std::optional<eng::VideoSound> sound = eng::readMovieSound(*file);
    if (!sound) return false;
    *out = std::move(*sound);
    return true;
}
