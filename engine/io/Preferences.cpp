#include "engine/io/Preferences.h"

#include "engine/host/EngineContext.h"

#include <SDL.h>
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <system_error>

#include "engine/io/JsonFile.h"
#include "engine/io/Log.h"

namespace eng {

namespace fs = std::filesystem;

namespace {


fs::path defaultDataFolder() {
    if (const char* fromEnv = std::getenv("TRICKDOOR_DATA_DIR"); fromEnv != nullptr && *fromEnv != '\0')
        return fs::path(fromEnv);
    // SDL_GetPrefPath needs no SDL_Init and creates the folder.
    if (char* prefPath = SDL_GetPrefPath("NuboGames", "TrickDoor")) {
        fs::path folder(prefPath);
        SDL_free(prefPath);
        return folder;
    }
    log::error(std::string("preferences: no per-user data folder (") + SDL_GetError() +
               "), using the working folder");
    return fs::current_path();
}

std::string systemError(int code) { return std::error_code(code, std::generic_category()).message(); }

// The shortest decimal that reads back as the same float, so the file shows 0.1 and not 0.10000000149.
double shortestDouble(float value) {
    char buffer[32];
    auto [end, status] = std::to_chars(buffer, buffer + sizeof buffer, value);
    if (status != std::errc()) return value;
    return std::strtod(std::string(buffer, end).c_str(), nullptr);
}

bool writeAll(int fd, const std::string& text) {
    size_t written = 0;
    while (written < text.size()) {
        ssize_t n = ::write(fd, text.data() + written, text.size() - written);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        written += static_cast<size_t>(n);
    }
    return true;
}

// The rename is only durable once the folder's entry is flushed too.
void syncFolder(const fs::path& folder) {
    int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

std::optional<std::string> readWholeFile(const fs::path& file, std::string& reason) {
    int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        reason = systemError(errno);
        return std::nullopt;
    }
    std::string text;
    char buffer[8192];
    for (;;) {
        ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            reason = systemError(errno);
            ::close(fd);
            return std::nullopt;
        }
        if (n == 0) break;
        text.append(buffer, static_cast<size_t>(n));
    }
    ::close(fd);
    if (text.starts_with("\xEF\xBB\xBF")) text.erase(0, 3);
    return text;
}

}  // namespace

Preferences& Preferences::instance() { return engine().prefs; }

void Preferences::ensureOpen() const {
    if (!opened_) const_cast<Preferences*>(this)->open(defaultFile());
}

fs::path Preferences::defaultFile() { return defaultDataFolder() / "prefs.json"; }

void Preferences::open(fs::path file) {
    file_ = std::move(file);
    values_.clear();
    opened_ = true;
    keepCorruptCopy_ = false;

    std::error_code error;
    if (!fs::exists(file_, error)) return;  // first run: nothing saved yet

    auto fail = [&](const std::string& reason) {
        log::error("preferences: cannot read " + file_.string() + ": " + reason + ", starting from defaults");
        values_.clear();
        keepCorruptCopy_ = true;
    };
    std::string reason;
    std::optional<std::string> text = readWholeFile(file_, reason);
    if (!text) {
        fail(reason);
        return;
    }
    std::string parseError;
    std::optional<nlohmann::json> document = parseJson(*text, file_.filename().string(), &parseError);
    if (!document) {
        fail(parseError);
        return;
    }
    if (!document->is_object()) {
        fail("the file holds no JSON object");
        return;
    }
    for (const auto& [key, value] : document->items()) {
        if (value.is_number_integer()) {
            if (value.is_number_unsigned() ? value.get<uint64_t>() <= uint64_t(std::numeric_limits<int>::max())
                                           : value.get<int64_t>() >= std::numeric_limits<int>::min() &&
                                                 value.get<int64_t>() <= std::numeric_limits<int>::max()) {
                values_.emplace(key, value.get<int>());
                continue;
            }
        } else if (value.is_number_float()) {
            const double real = value.get<double>();
            if (std::isfinite(static_cast<float>(real))) {
                values_.emplace(key, static_cast<float>(real));
                continue;
            }
        } else if (value.is_string()) {
            values_.emplace(key, value.get<std::string>());
            continue;
        }
        values_.emplace(key, Foreign{value.dump()});
    }
}

template <typename T>
const T* Preferences::lookup(std::string_view key) const {
    ensureOpen();
    auto it = values_.find(key);
    return it == values_.end() ? nullptr : std::get_if<T>(&it->second);
}

int Preferences::getInt(std::string_view key, int def) const {
    const int* value = lookup<int>(key);
    return value ? *value : def;
}

float Preferences::getFloat(std::string_view key, float def) const {
    const float* value = lookup<float>(key);
    return value ? *value : def;
}

std::string Preferences::getString(std::string_view key, std::string_view def) const {
    const std::string* value = lookup<std::string>(key);
    return value ? *value : std::string(def);
}

void Preferences::setInt(std::string_view key, int value) { set(key, value); }

void Preferences::setFloat(std::string_view key, float value) {
    if (!std::isfinite(value)) {
        log::warning("preferences: refused to store a non-finite number under '" + std::string(key) + "'");
        return;
    }
    set(key, value);
}

void Preferences::setString(std::string_view key, std::string_view value) { set(key, std::string(value)); }

void Preferences::set(std::string_view key, Value value) {
    ensureOpen();
    auto it = values_.find(key);
    if (it == values_.end()) {
        values_.emplace(std::string(key), std::move(value));
    } else {
        it->second = std::move(value);
    }
    save();
}

bool Preferences::hasKey(std::string_view key) const {
    ensureOpen();
    return values_.find(key) != values_.end();
}

void Preferences::deleteKey(std::string_view key) {
    ensureOpen();
    auto it = values_.find(key);
    if (it == values_.end()) return;
    values_.erase(it);
    save();
}

void Preferences::deleteAll() {
    ensureOpen();
    values_.clear();
    save();
}

fs::path Preferences::dataFolder() const { return opened_ ? file_.parent_path() : defaultDataFolder(); }

const fs::path& Preferences::file() const {
    ensureOpen();
    return file_;
}

void Preferences::save() {
    nlohmann::json document = nlohmann::json::object();
    for (const auto& [key, value] : values_) {
        if (const int* integer = std::get_if<int>(&value)) {
            document[key] = *integer;
        } else if (const float* real = std::get_if<float>(&value)) {
            document[key] = shortestDouble(*real);
        } else if (const std::string* text = std::get_if<std::string>(&value)) {
            document[key] = *text;
        } else {
            document[key] = nlohmann::json::parse(std::get<Foreign>(value).json);
        }
    }
    // Invalid UTF-8 in a text is replaced rather than making the whole save fail.
    const std::string text = document.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";

    auto fail = [&](const std::string& what, int code) {
        log::error("preferences: cannot write " + file_.string() + ": " + what + ": " + systemError(code));
    };
    const fs::path folder = file_.parent_path();
    std::error_code error;
    if (!folder.empty()) fs::create_directories(folder, error);

    fs::path temporary = file_;
    temporary += ".tmp";
    int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return fail("cannot create " + temporary.string(), errno);
    if (!writeAll(fd, text) || ::fsync(fd) != 0) {
        int code = errno;
        ::close(fd);
        ::unlink(temporary.c_str());
        return fail("cannot write " + temporary.string(), code);
    }
    if (::close(fd) != 0) return fail("cannot close " + temporary.string(), errno);
    if (failBeforeRename_) return;

    if (keepCorruptCopy_) {
        fs::path copy = file_;
        copy += ".corrupt";
        fs::copy_file(file_, copy, fs::copy_options::overwrite_existing, error);
        // Without room for a copy, moving the file aside still keeps it.
        if (error && ::rename(file_.c_str(), copy.c_str()) != 0) {
            ::unlink(temporary.c_str());
            return fail("cannot keep the unreadable file as " + copy.string() + ", left untouched", errno);
        }
        log::warning("preferences: the unreadable file was kept as " + copy.string());
        keepCorruptCopy_ = false;
    }
    if (::rename(temporary.c_str(), file_.c_str()) != 0) return fail("cannot replace it", errno);
    syncFolder(folder);
}

}  // namespace eng
