// The preferences file as found at start-up: read, queried, then written back once.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/io/Preferences.h"
#include "tests/fuzz/FuzzEngine.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    eng::EngineContext& ctx = fuzz::context();
    namespace fs = std::filesystem;
    // Memory-backed when the machine has it: every write is flushed to disk otherwise.
    static const fs::path folder = [] {
        const fs::path base = fs::exists("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path();
        fs::path f = base / ("trickdoor-fuzz-prefs-" + std::to_string(::getpid()));
        fs::create_directories(f);
        return f;
    }();
    const fs::path file = folder / "prefs.json";
    std::error_code ignored;
    fs::remove(folder / "prefs.json.corrupt", ignored);
    std::ofstream(file, std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char*>(data), std::streamsize(size));
    eng::Preferences& prefs = ctx.prefs;
    prefs.open(file);
    (void)prefs.getInt("level");
    (void)prefs.getFloat("volume");
    (void)prefs.getString("language");
    prefs.setInt("level", 3);
    prefs.open(file);
    if (prefs.getInt("level") != 3) __builtin_trap();  // what was just saved reads back
    return 0;
}
