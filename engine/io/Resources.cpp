#include "engine/io/Resources.h"
#include "engine/host/EngineContext.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <system_error>

#include <SDL.h>

#include "engine/io/Log.h"

namespace eng {

namespace fs = std::filesystem;

namespace {

// The data folder below the install prefix, as the build installs it.
#ifndef TRICKDOOR_INSTALL_DATADIR
#define TRICKDOOR_INSTALL_DATADIR "share/trickdoor"
#endif

fs::path executableFolder() {
    // SDL_GetBasePath needs no SDL_Init; it is null where the platform has no such folder.
    char* base = SDL_GetBasePath();
    // An empty folder makes locateRoot() skip the installed-folder candidate.
    if (base == nullptr) return {};
    fs::path folder(base);
    // SDL hands the string over to the caller; the path above has already copied it.
    SDL_free(base);
    return folder;
}

fs::path defaultRoot() {
#ifdef TRICKDOOR_RESOURCE_DIR
    const fs::path checkout(TRICKDOOR_RESOURCE_DIR);
#else
    // Empty fails isFolder(), so such a build goes from the installed folder straight to the
    // working folder.
    const fs::path checkout;
#endif
    return Resources::locateRoot(std::getenv("TRICKDOOR_RESOURCES"), executableFolder(), checkout);
}

bool isFolder(const fs::path& path) {
    // The error_code overload turns a missing or unreachable path into false instead of an
    // exception.
    std::error_code ignored;
    return !path.empty() && fs::is_directory(path, ignored);
}

// Checks a path from data and logs why it is refused.
bool acceptPath(Log& log, std::string_view resourcePath) {
    if (Resources::isSafePath(resourcePath)) return true;
    log.problem("resources: refused path '" + std::string(resourcePath) +
               "': resource paths must be relative to resources/ and free of '..'");
    return false;
}

bool isRegularFile(const fs::path& path) {
    std::error_code ignored;
    return fs::is_regular_file(path, ignored);
}

}  // namespace

fs::path Resources::locateRoot(const char* fromEnv, const fs::path& exeFolder, const fs::path& checkout) {
    // The environment's value wins without an existence check, unlike the two folders below.
    if (fromEnv != nullptr && *fromEnv != '\0') return fs::path(fromEnv);
    if (!exeFolder.empty()) {
        // "<prefix>/bin/" -> "<prefix>/share/trickdoor"
        fs::path bin = exeFolder;
        // "/opt/game/bin/" has an empty last part, so this parent_path() drops just the slash and
        // the next one gives "/opt/game". Without it the search would go to
        // "/opt/game/bin/share/trickdoor".
        if (!bin.has_filename()) bin = bin.parent_path();
        const fs::path installed = bin.parent_path() / TRICKDOOR_INSTALL_DATADIR;
        if (isFolder(installed)) return installed;
    }
    if (isFolder(checkout)) return checkout;
    return fs::current_path() / "resources";
}

void Resources::setRoot(fs::path root) { root_ = std::move(root); }

const fs::path& Resources::root() const {
    if (!root_) root_ = defaultRoot();
    return *root_;
}

// Looks at the text alone and never touches the disk.
bool Resources::isSafePath(std::string_view resourcePath) {
    if (resourcePath.empty()) return false;
    if (resourcePath.find('\0') != std::string_view::npos) return false;
    if (resourcePath.front() == '/' || resourcePath.front() == '\\') return false;
    // A drive letter ("C:...") is absolute on Windows, and ':' has no place in our names anyway.
    if (resourcePath.find(':') != std::string_view::npos) return false;
    size_t start = 0;
    // Goes through the segments between slashes of either kind. Whole segments are compared, so
    // "a/../b" is refused and "a..b" passes. The last segment sets start to size + 1, which ends
    // the loop.
    while (start <= resourcePath.size()) {
        size_t end = resourcePath.find_first_of("/\\", start);
        if (end == std::string_view::npos) end = resourcePath.size();
        if (resourcePath.substr(start, end - start) == "..") return false;
        start = end + 1;
    }
    return true;
}

std::optional<fs::path> Resources::find(std::string_view resourcePath,
                                        std::initializer_list<std::string_view> extensions) const {
    if (!acceptPath(log_, resourcePath)) return std::nullopt;
    const fs::path base = root() / fs::path(std::string(resourcePath));
    if (base.has_extension() && isRegularFile(base)) return base;
    for (std::string_view extension : extensions) {
        fs::path candidate = base;
        candidate += std::string(extension);
        if (isRegularFile(candidate)) return candidate;
    }
    return std::nullopt;
}

std::optional<std::string> Resources::readText(std::string_view resourcePath) const {
    std::optional<fs::path> path = find(resourcePath);
    if (!path) return std::nullopt;
    return readFile(*path);
}

std::optional<std::string> Resources::readFile(const fs::path& path, std::string& why) {
    // Only plain files, and only up to a size no resource reaches: a device, a pipe or a runaway
    // file named on the command line must not fill the memory or wait forever.
    std::error_code error;
    const fs::file_status status = fs::status(path, error);
    if (!error && status.type() != fs::file_type::regular) {
        why = "resources: cannot read " + path.string() + ": not a plain file";
        return std::nullopt;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in.is_open()) {
        why = "resources: cannot read " + path.string();
        return std::nullopt;
    }
    std::string text;
    char buffer[65536];
    while (in.read(buffer, sizeof buffer) || in.gcount() > 0) {
        if (text.size() + size_t(in.gcount()) > kMaxFileBytes) {
            why = "resources: cannot read " + path.string() + ": larger than " +
                       std::to_string(kMaxFileBytes >> 20) + " MB";
            return std::nullopt;
        }
        text.append(buffer, size_t(in.gcount()));
    }
    if (in.bad()) {
        why = "resources: cannot read " + path.string();
        return std::nullopt;
    }
    if (text.starts_with("\xEF\xBB\xBF")) text.erase(0, 3);
    return text;
}

std::optional<std::string> Resources::readFile(const fs::path& path) const {
    std::string why;
    std::optional<std::string> text = readFile(path, why);
    if (!text) log_.problem(why);
    return text;
}

std::vector<std::string> Resources::list(std::string_view folder, std::string_view extension) const {
    std::vector<std::string> names;
    if (!folder.empty() && !acceptPath(log_, folder)) return names;
    std::string prefix(folder);
    while (!prefix.empty() && (prefix.back() == '/' || prefix.back() == '\\')) prefix.pop_back();
    std::error_code error;
    fs::directory_iterator it(prefix.empty() ? root() : root() / prefix, error);
    if (error) return names;
    for (const fs::directory_entry& entry : it) {
        std::error_code ignored;
        if (!entry.is_regular_file(ignored)) continue;
        std::string name = entry.path().filename().string();
        if (!name.ends_with(extension) || name.size() == extension.size()) continue;
        name.resize(name.size() - extension.size());
        names.push_back(prefix.empty() ? name : prefix + "/" + name);
    }
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace eng
