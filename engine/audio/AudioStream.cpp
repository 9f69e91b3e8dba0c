#include "engine/audio/AudioStream.h"

#include <AL/al.h>
#include <sndfile.h>

#include <algorithm>

#include "engine/audio/AudioClip.h"
#include "engine/io/Log.h"

namespace eng {

AudioStream::AudioStream(std::shared_ptr<AudioClip> clip) : clip_(std::move(clip)) {}

AudioStream::~AudioStream() {
    if (file_) sf_close(file_);
}

bool AudioStream::start(uint32_t source, bool loop) {
    SF_INFO info{};
    file_ = sf_open(clip_->file().c_str(), SFM_READ, &info);
    if (!file_ || info.channels <= 0) {
        log::error("audio clip " + clip_->name() + ": cannot stream " + clip_->file() + ": " + sf_strerror(file_));
        return false;
    }
    fileChannels_ = info.channels;
    alGetError();
    alGenBuffers(kBuffers, buffers_.data());
    if (alGetError() != AL_NO_ERROR) {
        log::error("audio clip " + clip_->name() + ": no buffers to stream through");
        return false;
    }
    made_ = true;
    int queued = 0;
    for (int i = 0; i < kBuffers; ++i) {
        framesIn_[i] = fill(buffers_[i], loop);
        if (framesIn_[i] == 0) break;
        ++queued;
    }
    if (queued > 0) alSourceQueueBuffers(source, queued, buffers_.data());
    playedFrames_ = 0;
    return true;
}

int AudioStream::fill(uint32_t buffer, bool loop) {
    scratch_.resize(size_t(kFramesPerBuffer) * size_t(fileChannels_));
    sf_count_t got = 0;
    while (got < kFramesPerBuffer) {
        const sf_count_t n = sf_readf_short(file_, scratch_.data() + got * fileChannels_, kFramesPerBuffer - got);
        got += n;
        if (n > 0) continue;
        // At the end of the file: a looping clip goes on from its start, in the same buffer.
        if (!loop || clip_->frames() == 0 || sf_seek(file_, 0, SEEK_SET) != 0) break;
    }
    readToEnd_ = got < kFramesPerBuffer;
    if (got == 0) return 0;
    scratch_.resize(size_t(got) * size_t(fileChannels_));
    AudioClip::foldToMono(scratch_, fileChannels_);
    const int channels = fileChannels_ == 2 ? 2 : 1;
    alBufferData(buffer, channels == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16, scratch_.data(),
                 ALsizei(scratch_.size() * sizeof(int16_t)), clip_->frequency());
    return int(got);
}

bool AudioStream::refill(uint32_t source, bool loop) {
    ALint processed = 0;
    alGetSourcei(source, AL_BUFFERS_PROCESSED, &processed);
    for (ALint p = 0; p < processed; ++p) {
        ALuint b = 0;
        alSourceUnqueueBuffers(source, 1, &b);
        const auto slot = std::find(buffers_.begin(), buffers_.end(), b) - buffers_.begin();
        if (slot >= kBuffers) continue;
        playedFrames_ += framesIn_[slot];
        framesIn_[slot] = fill(b, loop);
        if (framesIn_[slot] > 0) alSourceQueueBuffers(source, 1, &b);
    }
    ALint queued = 0, state = AL_STOPPED;
    alGetSourcei(source, AL_BUFFERS_QUEUED, &queued);
    alGetSourcei(source, AL_SOURCE_STATE, &state);
    if (queued == 0) return false;  // everything played
    if (state == AL_STOPPED) alSourcePlay(source);  // ran dry for a moment (a long frame)
    return true;
}

float AudioStream::position(uint32_t source) const {
    ALint offset = 0;
    alGetSourcei(source, AL_SAMPLE_OFFSET, &offset);
    const int64_t frames = clip_->frames();
    const int64_t at = playedFrames_ + offset;
    return float(double(frames > 0 ? at % frames : at) / clip_->frequency());
}

bool AudioStream::playedOut(uint32_t source) const {
    if (!readToEnd_) return false;
    ALint state = AL_STOPPED, queued = 0, processed = 0;
    alGetSourcei(source, AL_SOURCE_STATE, &state);
    alGetSourcei(source, AL_BUFFERS_QUEUED, &queued);
    alGetSourcei(source, AL_BUFFERS_PROCESSED, &processed);
    return state == AL_STOPPED && processed >= queued;
}

void AudioStream::deleteBuffers(uint32_t source) {
    if (!made_) return;
    alSourceStop(source);
    alSourcei(source, AL_BUFFER, 0);  // unqueues everything
    alDeleteBuffers(kBuffers, buffers_.data());
    made_ = false;
}

}  // namespace eng
