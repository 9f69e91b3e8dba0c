#include "engine/video/VideoPlayer.h"

#include <algorithm>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/host/EngineContext.h"
#include "engine/io/Log.h"
#include "engine/io/Resources.h"
#include "engine/reflect/Reflect.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Clock.h"

namespace eng {

TRICKDOOR_REFLECT(VideoPlayer) { VideoPlayer::describe(t); }

void VideoPlayer::describe(TypeBuilder<VideoPlayer>& t) {
    t.base<UIGraphic>();
    t.field("url", &VideoPlayer::url);
    t.field("playOnAwake", &VideoPlayer::playOnAwake);
    t.field("backgroundColor", &VideoPlayer::backgroundColor);
    t.field("volume", &VideoPlayer::volume);
    t.operation("Play", &VideoPlayer::Play);
    t.operation("Stop", &VideoPlayer::Stop);
}

VideoPlayer::VideoPlayer() { raycastTarget = false; }
VideoPlayer::~VideoPlayer() = default;

void VideoPlayer::Awake() { startPending_ = playOnAwake; }

// Level data's "playOnAwake" plays once the scene's objects are all made, so whoever listens to
// `finished` has had its own Awake first.
void VideoPlayer::Start() {
    if (startPending_ && !playing_) Play();
    startPending_ = false;
}

bool VideoPlayer::Play() {
    Stop();
    const std::optional<std::filesystem::path> file = engine().resources.find(url, {".mp4", ".webm", ".mkv", ".mov"});
    std::string why;
    if (file) decoder_ = VideoDecoder::open(*file, &why);
    else why = "no such file";
    if (decoder_ && !decoder_->next(shown_)) why = decoder_->failed() ? decoder_->error() : "no pictures";
    if (!why.empty()) {
        engine().log.error("video \"" + url + "\": " + why);
        decoder_.reset();
        end(false);
        return false;
    }
    playing_ = true;
    clock_ = 0;
    framesDecoded_ = 1;
    framesShown_ = 1;
    uploaded_ = false;
    hasNext_ = decoder_->next(next_);
    if (hasNext_) ++framesDecoded_;
    upload();
    // The sound track, decoded whole up front (a start-up movie's is seconds long).
    if (std::optional<VideoSound> track = VideoDecoder::readSound(*file)) {
        auto clip = AudioClip::fromSamples(url, track->frequency, track->channels, std::move(track->samples));
        AudioSource* source = sound_.get();
        if (!source) sound_ = source = gameObject().AddComponent<AudioSource>();
        source->setVolume(volume);
        source->setClip(std::move(clip));
        source->Play();
    }
    return true;
}

void VideoPlayer::Stop() {
    if (AudioSource* s = sound_.get()) s->Stop();
    playing_ = false;
    hasNext_ = false;
    decoder_.reset();
}

void VideoPlayer::end(bool completed) {
    const bool wasPlaying = playing_;
    playing_ = false;
    hasNext_ = false;
    decoder_.reset();
    if (!completed && wasPlaying)
        if (AudioSource* s = sound_.get()) s->Stop();
    if (finished) {
        auto callback = finished;  // the callback may set another, or destroy this object's scene
        callback(completed);
    }
}

void VideoPlayer::Update() {
    if (!playing_) return;
    clock_ += double(engine().time.unscaledDeltaTime());
    // Every picture that is due is decoded; only the last of them is shown.
    bool advanced = false;
    while (hasNext_ && next_.time <= clock_ + 1e-6) {
        std::swap(shown_, next_);
        advanced = true;
        hasNext_ = decoder_->next(next_);
        if (hasNext_) ++framesDecoded_;
    }
    if (advanced) {
        ++framesShown_;
        uploaded_ = false;
        upload();
    }
    if (hasNext_) return;
    if (decoder_->failed()) {
        engine().log.error("video \"" + url + "\": " + decoder_->error());
        end(false);
        return;
    }
    // The last picture stays for its own frame time, or to the stated length if that is longer.
    if (clock_ + 1e-6 >= std::max(decoder_->duration(), decoder_->reached())) end(true);
}

void VideoPlayer::upload() {
    if (shown_.rgba.empty()) return;
    EngineContext& e = engine();
    Renderer& r = e.renderer();
    if (texture_ && (textureGeneration_ != e.rendererGeneration() || textureSize_ != shown_.size)) releaseTexture();
    if (!texture_) {
        texture_ = r.createStreamingTexture(shown_.size);
        textureSize_ = shown_.size;
        textureGeneration_ = e.rendererGeneration();
        uploaded_ = false;
    }
    if (texture_ && !uploaded_) uploaded_ = r.updateTexture(texture_, shown_.rgba.data(), shown_.size.x * 4);
}

void VideoPlayer::releaseTexture() {
    // A ref of a renderer that is gone is only forgotten.
    if (texture_ && textureGeneration_ == engine().rendererGeneration()) engine().renderer().releaseTexture(texture_);
    texture_ = {};
    uploaded_ = false;
}

void VideoPlayer::OnDestroy() {
    Stop();
    releaseTexture();
}

void VideoPlayer::draw(Renderer& r, const UIDrawContext& ctx) {
    const UIRect rect = worldRect();
    const glm::vec2 p0 = ctx.toPixel({rect.min.x, rect.max.y}), p1 = ctx.toPixel({rect.max.x, rect.min.y});
    if (p1.x <= p0.x || p1.y <= p0.y) return;
    glm::vec4 back = backgroundColor;
    back.a *= ctx.alpha;
    if (back.a > 0) {
        const glm::vec2 corners[4] = {p0, {p1.x, p0.y}, p1, {p0.x, p1.y}};
        r.fillQuad(corners, back);
    }
    if (shown_.rgba.empty()) return;
    // A new renderer (the window came back) gets the picture again.
    if (textureGeneration_ != engine().rendererGeneration() || !uploaded_) upload();
    if (!texture_ || !uploaded_) return;
    const glm::vec2 area = p1 - p0, picture(shown_.size);
    const float scale = std::min(area.x / picture.x, area.y / picture.y);
    const glm::vec2 size = picture * scale, a = p0 + (area - size) * 0.5f, b = a + size;
    const QuadVertex q[4] = {{a, {0, 0}}, {{b.x, a.y}, {1, 0}}, {b, {1, 1}}, {{a.x, b.y}, {0, 1}}};
    r.drawQuad(texture_, q, drawColor(ctx));
}

}  // namespace eng
