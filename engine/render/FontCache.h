#pragma once
// The game's font (WenQuanYi Micro Hei: CJK and Latin in one face), opened once and set to the
// pixel size each use asks for.
#include <map>
#include <string>
#include <thread>

#include "engine/render/TextLayout.h"

typedef struct _TTF_Font TTF_Font;

namespace eng {

class Log;

class FontCache final : public TextMetrics {
public:
    static constexpr const char* kDefaultFontPath = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";

    explicit FontCache(std::string path = kDefaultFontPath);
    ~FontCache() override;
    FontCache(const FontCache&) = delete;
    FontCache& operator=(const FontCache&) = delete;

    // Null when the font cannot be opened (one error line); measurements then fall back to an estimate.
    // The face is shared by every size: it is set to this one until the next call.
    TTF_Font* font(float pixelSize);
    bool available();
    // Opens the face on a thread of its own (it takes a couple of milliseconds); the first use
    // waits for it. For a window's renderer, whose first text comes a little after it is made.
    void openAhead();
    // Where a font that cannot be opened is named; stderr until a renderer hands over its context's log.
    void useLog(Log& log) { log_ = &log; }

    float width(std::string_view utf8, float pixelSize) override;
    float lineHeight(float pixelSize) override;
    float ascent(float pixelSize) override;

private:
    void fail(const std::string& text);
    std::string openFace(int size);  // why it cannot be opened; "" when face_ is open
    void settle();  // waits for openAhead

    std::thread opening_;
    std::string aheadError_;

    Log* log_ = nullptr;
    std::string path_;
    TTF_Font* face_ = nullptr;
    int faceSize_ = 0;  // the size face_ is set to
    std::string scratch_;  // NUL-terminated copy for SDL_ttf; keeps its capacity
    bool ttfReady_ = false;
    bool failed_ = false;
    ApproximateMetrics fallback_;
};

}  // namespace eng
