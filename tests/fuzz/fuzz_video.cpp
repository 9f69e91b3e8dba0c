// Movie files: opened, every picture decoded and converted, the sound track read whole.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/video/VideoDecoder.h"
#include "tests/fuzz/FuzzEngine.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::context();
    // The decoder reads files, as the game does: one scratch file per fuzzing process.
    static const std::filesystem::path file =
        std::filesystem::temp_directory_path() / ("trickdoor-fuzz-video-" + std::to_string(::getpid()) + ".mp4");
    {
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), std::streamsize(size));
    }
    std::string error;
    if (auto video = eng::VideoDecoder::open(file, &error)) {
        eng::VideoFrame frame;
        for (int i = 0; i < 400 && video->next(frame); ++i) {
        }
        (void)video->reached();
    }
    (void)eng::VideoDecoder::readSound(file);
    return 0;
}
