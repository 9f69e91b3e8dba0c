#include "engine/audio/AudioClip.h"

#include <sndfile.h>

#include "engine/io/Log.h"

namespace eng {

std::shared_ptr<AudioClip> AudioClip::loadFile(Log& log, const std::string& file, std::string name, float streamLongerThan) {
    SF_INFO info{};
    SNDFILE* sf = sf_open(file.c_str(), SFM_READ, &info);
    if (!sf) {
        log.error("audio clip " + name + ": cannot decode " + file + ": " + sf_strerror(nullptr));
        return nullptr;
    }
    if (info.channels <= 0 || info.samplerate <= 0 || info.frames < 0) {
        sf_close(sf);
        log.error("audio clip " + name + ": bad format in " + file);
        return nullptr;
    }
    auto clip = std::make_shared<AudioClip>();
    clip->name_ = std::move(name);
    clip->frequency_ = info.samplerate;
    clip->channels_ = info.channels == 2 ? 2 : 1;  // wider files are folded down to mono
    if (double(info.frames) > double(streamLongerThan) * info.samplerate) {
        clip->openFile_ = sf;
        clip->frames_ = info.frames;
        clip->file_ = file;
        return clip;
    }
    std::vector<int16_t> raw(size_t(info.frames) * size_t(info.channels));
    const sf_count_t got = sf_readf_short(sf, raw.data(), info.frames);
    sf_close(sf);
    raw.resize(size_t(got) * size_t(info.channels));
    clip->frames_ = got;
    clip->samples_ = std::move(raw);
    foldToMono(clip->samples_, info.channels);
    return clip;
}

void AudioClip::foldToMono(std::vector<int16_t>& samples, int channels) {
    if (channels <= 2) return;
    const size_t frames = samples.size() / size_t(channels);
    for (size_t f = 0; f < frames; ++f) {
        int sum = 0;
        for (int ch = 0; ch < channels; ++ch) sum += samples[f * size_t(channels) + size_t(ch)];
        samples[f] = int16_t(sum / channels);
    }
    samples.resize(frames);
}

std::shared_ptr<AudioClip> AudioClip::silence(std::string name, float seconds, int frequency) {
    auto clip = std::make_shared<AudioClip>();
    clip->name_ = std::move(name);
    clip->frequency_ = frequency;
    clip->channels_ = 1;
    // Adding 0.5 rounds to the nearest frame. 0.7f is slightly below 0.7, so at 22050 Hz the
    // product is just under 15435 and plain truncation would give 15434.
    clip->frames_ = seconds > 0 ? int64_t(double(seconds) * frequency + 0.5) : 0;
    clip->samples_.assign(size_t(clip->frames_), 0);
    return clip;
}

std::shared_ptr<AudioClip> AudioClip::fromSamples(std::string name, int frequency, int channels,
                                                  std::vector<int16_t> samples) {
    if (frequency <= 0 || (channels != 1 && channels != 2)) return nullptr;
    auto clip = std::make_shared<AudioClip>();
    clip->name_ = std::move(name);
    clip->frequency_ = frequency;
    clip->channels_ = channels;
    samples.resize(samples.size() - samples.size() % size_t(channels));
    clip->frames_ = int64_t(samples.size() / size_t(channels));
    clip->samples_ = std::move(samples);
    return clip;
}

AudioClip::~AudioClip() {
    if (SNDFILE* sf = takeOpenFile()) sf_close(sf);
}

}  // namespace eng
