// Opens the movie decoder module on the first movie and hands its two entry points to
// VideoDecoder. Module::open says where it is looked for; TRICKDOOR_VIDEO_MODULE names the file
// outright.
#include <string>

#include "engine/host/Module.h"
#include "engine/video/VideoDecoder.h"

namespace eng {

namespace {

namespace fs = std::filesystem;

using OpenFn = VideoDecoder* (*)(const fs::path*, std::string*);
using SoundFn = bool (*)(const fs::path*, VideoSound*);

struct Loaded {
    Module file;  // kept for the life of the process; the module holds no state of its own
    OpenFn open = nullptr;
    SoundFn sound = nullptr;
    std::string error;  // why there is none
};

Loaded load() {
    Loaded m;
    m.file = Module::open("libtrickdoor_video.so", "TRICKDOOR_VIDEO_MODULE", "movie decoder");
    if (m.file.loaded()) {
        m.open = reinterpret_cast<OpenFn>(m.file.symbol("trickdoor_video_open"));
        m.sound = reinterpret_cast<SoundFn>(m.file.symbol("trickdoor_video_sound"));
    }
    if (m.open == nullptr || m.sound == nullptr) {
        m.open = nullptr;
        m.sound = nullptr;
        m.error = m.file.error();
    }
    return m;
}

// Loaded once for the process on the first movie and never changed afterwards.
const Loaded& module() {
    static const Loaded loaded = load();
    return loaded;
}

}  // namespace

std::unique_ptr<VideoDecoder> VideoDecoder::open(const fs::path& file, std::string* error) {
    const Loaded& m = module();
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
    const Loaded& m = module();
    if (m.sound == nullptr) return std::nullopt;
    VideoSound sound;
    if (!m.sound(&file, &sound)) return std::nullopt;
    return sound;
}

}  // namespace eng
