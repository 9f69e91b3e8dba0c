// Finds the movie decoder module and hands its two entry points to VideoDecoder. The module is
// looked for beside the executable (a build tree), then in "<prefix>/<libdir>/trickdoor" (an
// installed game); TRICKDOOR_VIDEO_MODULE names the file outright.
#include <dlfcn.h>

#include <SDL.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/video/VideoDecoder.h"

#ifndef TRICKDOOR_INSTALL_LIBDIR
#define TRICKDOOR_INSTALL_LIBDIR "lib/trickdoor"
#endif

namespace eng {

namespace {

namespace fs = std::filesystem;

constexpr const char* kModuleName = "libtrickdoor_video.so";

using OpenFn = VideoDecoder* (*)(const fs::path*, std::string*);
using SoundFn = bool (*)(const fs::path*, VideoSound*);

struct Module {
    OpenFn open = nullptr;
    SoundFn sound = nullptr;
    std::string error;  // why there is none
};

std::vector<fs::path> candidates() {
    std::vector<fs::path> out;
    if (const char* named = std::getenv("TRICKDOOR_VIDEO_MODULE"); named != nullptr && *named != '\0') {
        out.emplace_back(named);
        return out;
    }
    if (char* base = SDL_GetBasePath()) {
        const fs::path bin(base);
        SDL_free(base);
        out.push_back(bin / kModuleName);
        out.push_back(bin.parent_path().parent_path() / TRICKDOOR_INSTALL_LIBDIR / kModuleName);
    }
    return out;
}

Module load() {
    Module m;
    std::string tried;
    for (const fs::path& file : candidates()) {
        std::error_code ec;
        if (!fs::is_regular_file(file, ec)) {
            tried += (tried.empty() ? "" : ", ") + file.string();
            continue;
        }
        // Kept loaded for the life of the process; the module holds no state of its own.
        void* handle = dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (handle == nullptr) {
            const char* why = dlerror();
            m.error = "the movie decoder " + file.string() + " does not load (" + (why ? why : "unknown") + ")";
            return m;
        }
        m.open = reinterpret_cast<OpenFn>(dlsym(handle, "trickdoor_video_open"));
        m.sound = reinterpret_cast<SoundFn>(dlsym(handle, "trickdoor_video_sound"));
        if (m.open == nullptr || m.sound == nullptr) {
            m.open = nullptr;
            m.sound = nullptr;
            m.error = "the movie decoder " + file.string() + " lacks its entry points";
        }
        return m;
    }
    m.error = "no movie decoder (" + std::string(kModuleName) + " is not in " + (tried.empty() ? "any folder" : tried) + ")";
    return m;
}

// Loaded once for the process on the first movie and never changed afterwards.
const Module& module() {
    static const Module loaded = load();
    return loaded;
}

}  // namespace

std::unique_ptr<VideoDecoder> VideoDecoder::open(const fs::path& file, std::string* error) {
    const Module& m = module();
    if (m.open == nullptr) {
        if (error) *error = m.error;
        return nullptr;
    }
    std::string why;
    std::unique_ptr<VideoDecoder> decoder(m.open(&file, &why));
    if (!decoder && error) *error = why;
    return decoder;
}

std::optional<VideoSound> VideoDecoder::readSound(const fs::path& file) {
    const Module& m = module();
    if (m.sound == nullptr) return std::nullopt;
    VideoSound sound;
    if (!m.sound(&file, &sound)) return std::nullopt;
    return sound;
}

}  // namespace eng
