#include "engine/audio/Mixer.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioClip.h"

namespace eng {

Mixer::Mixer(int rate, int maxFrames) : rate_(rate > 0 ? rate : 44100), sum_(size_t(std::max(maxFrames, 256)) * 2) {}

uint32_t Mixer::add() {
    for (size_t i = 0; i < voices_.size(); ++i) {
        if (voices_[i].inUse) continue;
        voices_[i] = Voice{};
        voices_[i].inUse = true;
        return uint32_t(i + 1);
    }
    voices_.emplace_back().inUse = true;
    return uint32_t(voices_.size());
}

void Mixer::remove(uint32_t voice) {
    if (Voice* v = find(voice)) *v = Voice{};
}

Mixer::Voice* Mixer::find(uint32_t voice) {
    if (voice == 0 || voice > voices_.size() || !voices_[voice - 1].inUse) return nullptr;
    return &voices_[voice - 1];
}

const Mixer::Voice* Mixer::find(uint32_t voice) const { return const_cast<Mixer*>(this)->find(voice); }

void Mixer::play(uint32_t voice, std::shared_ptr<const AudioClip> clip) {
    Voice* v = find(voice);
    if (!v) return;
    v->stream = false;
    v->ring = {};
    v->channels = clip && clip->channels() == 2 ? 2 : 1;
    v->rate = clip ? clip->frequency() : 0;
    v->clip = std::move(clip);
    v->position = 0;
    v->active = v->clip && v->rate > 0;
    v->paused = false;
}

void Mixer::playStream(uint32_t voice, int channels, int rate) {
    Voice* v = find(voice);
    if (!v) return;
    v->clip.reset();
    v->stream = true;
    v->ended = false;
    v->channels = channels == 2 ? 2 : 1;
    v->rate = rate;
    v->ring.assign(kStreamFrames * size_t(v->channels), 0);
    v->head = 0;
    v->count = 0;
    v->consumed = 0;
    v->position = 0;
    v->active = rate > 0;
    v->paused = false;
}

size_t Mixer::room(uint32_t voice) const {
    const Voice* v = find(voice);
    return v && v->stream ? kStreamFrames - v->count : 0;
}

size_t Mixer::feed(uint32_t voice, const int16_t* samples, size_t frames) {
    Voice* v = find(voice);
    if (!v || !v->stream) return 0;
    const size_t take = std::min(frames, kStreamFrames - v->count);
    const size_t channels = size_t(v->channels);
    for (size_t f = 0; f < take; ++f) {
        const size_t at = (v->head + v->count + f) % kStreamFrames;
        for (size_t c = 0; c < channels; ++c) v->ring[at * channels + c] = samples[f * channels + c];
    }
    v->count += take;
    return take;
}

void Mixer::endStream(uint32_t voice) {
    if (Voice* v = find(voice)) v->ended = true;
}

void Mixer::stop(uint32_t voice) {
    Voice* v = find(voice);
    if (!v) return;
    v->active = false;
    v->paused = false;
    v->position = 0;
    v->clip.reset();
    v->ring = {};
    v->count = 0;
    v->consumed = 0;
}

void Mixer::setPaused(uint32_t voice, bool paused) {
    if (Voice* v = find(voice)) v->paused = paused;
}

void Mixer::set(uint32_t voice, float gain, float pitch, bool loop) {
    Voice* v = find(voice);
    if (!v) return;
    v->gain = gain;
    v->pitch = pitch;
    v->loop = loop;
}

bool Mixer::active(uint32_t voice) const {
    const Voice* v = find(voice);
    return v && v->active;
}

double Mixer::position(uint32_t voice) const {
    const Voice* v = find(voice);
    if (!v || !v->active) return 0;
    return v->stream ? double(v->consumed) : v->position;
}

void Mixer::mix(int16_t* out, int frames) {
    const int piece = int(sum_.size() / 2);
    while (frames > 0) {
        const int n = std::min(frames, piece);
        std::fill(sum_.begin(), sum_.begin() + size_t(n) * 2, 0.0f);
        for (Voice& v : voices_)
            if (v.inUse && v.active && !v.paused) mixVoice(v, sum_.data(), n);
        for (size_t i = 0; i < size_t(n) * 2; ++i)
            out[i] = int16_t(std::lround(std::clamp(sum_[i], -32768.0f, 32767.0f)));
        out += size_t(n) * 2;
        frames -= n;
    }
}

void Mixer::mixVoice(Voice& v, float* into, int frames) const {
    const double step = double(v.pitch) * v.rate / rate_;
    const size_t channels = size_t(v.channels);
    const size_t right = channels - 1;  // a mono voice sounds on both sides...
    // ...at equal power, 3 dB down on each, so that it sounds as loud as it would from one side
    // (OpenAL Soft, which the clips were first balanced under, put a centred mono source lower still).
    const float gain = channels == 1 ? v.gain * kMonoSideLevel : v.gain;
    if (!v.stream) {
        const int16_t* s = v.clip->samples().data();
        const auto length = int64_t(v.clip->samples().size() / channels);
        if (length == 0) {
            v.active = false;
            return;
        }
        for (int i = 0; i < frames; ++i) {
            const auto i0 = int64_t(v.position);
            const float t = float(v.position - double(i0));
            const int64_t i1 = i0 + 1 < length ? i0 + 1 : (v.loop ? 0 : i0);
            const int16_t* a = s + size_t(i0) * channels;
            const int16_t* b = s + size_t(i1) * channels;
            into[2 * i] += gain * (float(a[0]) + t * float(b[0] - a[0]));
            into[2 * i + 1] += gain * (float(a[right]) + t * float(b[right] - a[right]));
            v.position += step;
            if (v.position < double(length)) continue;
            if (!v.loop) {
                v.active = false;  // over as soon as its last sample is out
                return;
            }
            v.position = std::fmod(v.position, double(length));
        }
        return;
    }
    for (int i = 0; i < frames; ++i) {
        if (v.count == 0) return;  // ran dry: the next frame feeds it
        const float t = float(v.position);
        const int16_t* a = v.ring.data() + v.head * channels;
        const int16_t* b = v.count > 1 ? v.ring.data() + ((v.head + 1) % kStreamFrames) * channels : a;
        into[2 * i] += gain * (float(a[0]) + t * float(b[0] - a[0]));
        into[2 * i + 1] += gain * (float(a[right]) + t * float(b[right] - a[right]));
        v.position += step;
        while (v.position >= 1.0 && v.count > 0) {
            v.head = (v.head + 1) % kStreamFrames;
            --v.count;
            ++v.consumed;
            v.position -= 1.0;
        }
        if (v.count > 0) continue;
        v.position = 0;  // what is left of a step waits for no frame
        if (v.ended) {
            v.active = false;  // played out
            return;
        }
    }
}

}  // namespace eng
