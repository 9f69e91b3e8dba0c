#include "engine/render/FontCache.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <mutex>

#include "engine/io/Log.h"

namespace eng {

namespace {
// SDL_ttf keeps one FreeType library for the whole process and counts its users in a plain int:
// two contexts on two threads must not start, stop, open or close faces at the same time (faces
// that are open may be measured at once, each by its own cache). The lock guards SDL_ttf's state,
// not ours; nothing of the engine is kept behind it.
std::mutex& ttfLock() {
    static std::mutex lock;
    return lock;
}
}  // namespace

FontCache::FontCache(std::string path) : path_(std::move(path)) {}

FontCache::~FontCache() {
    if (opening_.joinable()) opening_.join();
    std::lock_guard lock(ttfLock());
    if (face_) TTF_CloseFont(face_);
    if (ttfReady_) TTF_Quit();  // SDL_ttf counts its users
}

void FontCache::openAhead() {
    if (face_ || failed_ || opening_.joinable()) return;
    opening_ = std::thread([this] { aheadError_ = openFace(32); });
}

void FontCache::settle() {
    if (!opening_.joinable()) return;
    opening_.join();
    if (!aheadError_.empty()) fail(aheadError_);
}

std::string FontCache::openFace(int size) {
    std::lock_guard lock(ttfLock());
    if (!ttfReady_) {
        if (TTF_Init() != 0) return std::string("text: cannot start SDL_ttf: ") + TTF_GetError();
        ttfReady_ = true;
    }
    TTF_Font* f = TTF_OpenFontIndex(path_.c_str(), size, 0);
    if (!f) return "text: cannot open the font \"" + path_ + "\": " + TTF_GetError();
    TTF_SetFontHinting(f, TTF_HINTING_LIGHT);
    face_ = f;
    faceSize_ = size;
    return "";
}

TTF_Font* FontCache::font(float pixelSize) {
    settle();
    if (failed_) return nullptr;
    const int size = std::clamp(int(std::lround(pixelSize)), 1, 512);
    if (face_) {
        // One face for every size: each size opened on its own kept a copy of the face's tables
        // (about 350 KB for this CJK font). Texts are rendered once and kept, so changing the
        // size, which empties SDL_ttf's glyph cache, happens only while new text is laid out.
        if (size != faceSize_ && TTF_SetFontSize(face_, size) == 0) faceSize_ = size;
        return face_;
    }
    if (const std::string why = openFace(size); !why.empty()) {
        fail(why);
        return nullptr;
    }
    return face_;
}

void FontCache::fail(const std::string& text) {
    if (log_) log_->error(text);
    else logToStderr(LogLevel::Error, text);
    failed_ = true;
}

bool FontCache::available() { return font(16) != nullptr; }

float FontCache::width(std::string_view utf8, float pixelSize) {
    TTF_Font* f = font(pixelSize);
    if (!f) return fallback_.width(utf8, pixelSize);
    if (utf8.empty()) return 0;
    scratch_.assign(utf8);
    int w = 0, h = 0;
    if (TTF_SizeUTF8(f, scratch_.c_str(), &w, &h) != 0) return fallback_.width(utf8, pixelSize);
    return float(w);
}

float FontCache::lineHeight(float pixelSize) {
    TTF_Font* f = font(pixelSize);
    return f ? float(std::max(TTF_FontLineSkip(f), TTF_FontHeight(f))) : fallback_.lineHeight(pixelSize);
}

float FontCache::ascent(float pixelSize) {
    TTF_Font* f = font(pixelSize);
    return f ? float(TTF_FontAscent(f)) : fallback_.ascent(pixelSize);
}

}  // namespace eng
