#pragma once

#include <filesystem>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

class Log;

// Files under resources/, named by paths like "Level/Level_Easy" (forward slashes, no extension).
// Resource paths come from data files, so absolute paths and ".." segments are refused: nothing
// outside the root can be reached through them. Each engine context has one (`ctx.resources`);
// two contexts may read from different roots.
class Resources {
public:
    // Refused paths and unreadable files are said on the log.
    explicit Resources(Log& log) : log_(log) {}
    // Its context's log, for helpers that read through the resources and say what is wrong.
    Log& log() const { return log_; }

    // The default root is the first of: TRICKDOOR_RESOURCES from the environment; the installed
    // data folder beside the executable (<prefix>/bin/trickdoor -> <prefix>/share/trickdoor); the
    // checkout the build came from; ./resources. It is chosen on first use, unless set before.
    void setRoot(std::filesystem::path root);
    const std::filesystem::path& root() const;

    // That choice, given its inputs: fromEnv may be null or empty, exeFolder and checkout empty
    // when unknown. A folder counts only when it exists.
    static std::filesystem::path locateRoot(const char* fromEnv, const std::filesystem::path& exeFolder,
                                            const std::filesystem::path& checkout);

    // The first "<root>/<path><extension>" that exists, in the order given; a path whose own
    // extension names an existing file is taken as is. Refused paths give nullopt and one error line.
    std::optional<std::filesystem::path> find(
        std::string_view resourcePath,
        std::initializer_list<std::string_view> extensions = {".json", ".jsonc", ".txt", ".png", ".wav", ".ogg"}) const;

    // The whole file (a leading UTF-8 byte order mark removed); nullopt when missing or unreadable.
    std::optional<std::string> readText(std::string_view resourcePath) const;

    // Reads a file already found (no path checks); the byte order mark is removed as above. Only
    // plain files of at most kMaxFileBytes are read: anything else gives nullopt and one error line.
    static constexpr size_t kMaxFileBytes = size_t(64) << 20;
    std::optional<std::string> readFile(const std::filesystem::path& file) const;
    // The same before any context, the reason ("resources: cannot read ...") given back in `why`.
    static std::optional<std::string> readFile(const std::filesystem::path& file, std::string& why);

    // Resource paths ("Level/Level_Easy", extension dropped) of the files directly in the folder
    // whose names end with the extension, sorted; an empty extension lists every file, names kept whole.
    std::vector<std::string> list(std::string_view folder, std::string_view extension) const;

    // True when the path may be used: relative, no ".." segment, no NUL. Logs nothing.
    [[nodiscard]] static bool isSafePath(std::string_view resourcePath);

private:
    Log& log_;
    mutable std::optional<std::filesystem::path> root_;  // chosen on first use when not set
};

}  // namespace eng
