#pragma once
// Plays a movie inside its RectTransform (stretched over the canvas it fills the screen): the
// rectangle in `backgroundColor`, the picture on it as large as fits with its own proportions,
// its sound through an AudioSource on the same object. Frames follow the real clock (the unscaled
// frame time), so a headless run at a fixed frame time decodes and times them exactly as a window
// would, without drawing anything.
//
// A missing or broken file is said in one error line and ends the movie at once, as does data
// that stops early (a file cut short): whoever waits for the end is never left waiting.
#include <functional>
#include <memory>
#include <string>

#include "engine/render/Renderer.h"
#include "engine/scene/Handle.h"
#include "engine/ui/UIGraphic.h"
#include "engine/video/VideoDecoder.h"

namespace eng {

class AudioSource;
template <class C> class TypeBuilder;

class VideoPlayer : public UIGraphic {
public:
    VideoPlayer();
    ~VideoPlayer() override;

    std::string url;  // resource path of the movie without extension, "Video/Startup"
    bool playOnAwake = false;
    glm::vec4 backgroundColor{1.0f};
    float volume = 1.0f;

    // Called once per Play(): true when the movie played to its end, false when it could not
    // be played or broke off. Not called after Stop().
    std::function<void(bool completed)> finished;

    // From the start. False (one error line, `finished(false)`) when the file cannot be played.
    bool Play();
    void Stop();
    bool isPlaying() const { return playing_; }
    // Seconds of the movie played so far.
    double time() const { return clock_; }
    // Pictures shown (uploaded) since Play(); with frames skipped when the game runs slowly.
    int framesShown() const { return framesShown_; }
    int framesDecoded() const { return framesDecoded_; }
    // The picture on show now (empty before the first).
    const VideoFrame& currentFrame() const { return shown_; }
    TextureRef texture() const { return texture_; }

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;
    void draw(Renderer& renderer, const UIDrawContext& ctx) override;
    bool raycast(glm::vec2) const override { return false; }

    static void describe(TypeBuilder<VideoPlayer>& t);

private:
    void end(bool completed);
    void upload();
    void releaseTexture();

    std::unique_ptr<VideoDecoder> decoder_;
    VideoFrame shown_, next_;
    bool hasNext_ = false;
    bool playing_ = false;
    bool startPending_ = false;
    double clock_ = 0;
    int framesShown_ = 0;
    int framesDecoded_ = 0;
    TextureRef texture_;
    glm::ivec2 textureSize_{0};
    uint32_t textureGeneration_ = 0;
    bool uploaded_ = false;  // the texture holds `shown_`
    Handle<AudioSource> sound_;
};

}  // namespace eng
