#include "engine/audio/AudioStream.h"

#include <sndfile.h>

#include <algorithm>

#include "engine/audio/AudioClip.h"
#include "engine/audio/Mixer.h"
#include "engine/io/Log.h"

namespace eng {

AudioStream::AudioStream(std::shared_ptr<AudioClip> clip) : clip_(std::move(clip)) {}

AudioStream::~AudioStream() {
    if (file_) sf_close(file_);
}

bool AudioStream::start(Mixer& mixer, uint32_t voice, bool loop, Log& log) {
    SF_INFO info{};
    file_ = clip_->takeOpenFile();
    if (file_)
        sf_command(file_, SFC_GET_CURRENT_SF_INFO, &info, sizeof(info));
    else
        file_ = sf_open(clip_->file().c_str(), SFM_READ, &info);
    if (!file_ || info.channels <= 0) {
        log.error("audio clip " + clip_->name() + ": cannot stream " + clip_->file() + ": " + sf_strerror(file_));
        return false;
    }
    fileChannels_ = info.channels;
    mixer.playStream(voice, fileChannels_ == 2 ? 2 : 1, clip_->frequency());
    feed(mixer, voice, loop, kChunksPerFrame);
    return true;
}

void AudioStream::feed(Mixer& mixer, uint32_t voice, bool loop, int chunks) {
    for (int chunk = 0; chunk < chunks && !readToEnd_ && mixer.room(voice) >= size_t(kFramesPerChunk); ++chunk) {
        scratch_.resize(size_t(kFramesPerChunk) * size_t(fileChannels_));
        sf_count_t got = 0;
        while (got < kFramesPerChunk) {
            const sf_count_t n = sf_readf_short(file_, scratch_.data() + got * fileChannels_, kFramesPerChunk - got);
            got += n;
            if (n > 0) continue;
            // At the end of the file: a looping clip goes on from its start, in the same chunk.
            if (!loop || clip_->frames() == 0 || sf_seek(file_, 0, SEEK_SET) != 0) break;
        }
        readToEnd_ = got < kFramesPerChunk;
        scratch_.resize(size_t(got) * size_t(fileChannels_));
        AudioClip::foldToMono(scratch_, fileChannels_);
        mixer.feed(voice, scratch_.data(), size_t(got));
    }
    if (readToEnd_) mixer.endStream(voice);
}

bool AudioStream::refill(Mixer& mixer, uint32_t voice, bool loop) {
    feed(mixer, voice, loop, kChunksPerFrame);
    return mixer.active(voice);
}

float AudioStream::position(const Mixer& mixer, uint32_t voice) const {
    const auto at = int64_t(mixer.position(voice));
    const int64_t frames = clip_->frames();
    return float(double(frames > 0 ? at % frames : at) / clip_->frequency());
}

bool AudioStream::playedOut(const Mixer& mixer, uint32_t voice) const { return readToEnd_ && !mixer.active(voice); }

}  // namespace eng
