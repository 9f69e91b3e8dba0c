#include "engine/io/Preferences.h"

#include "engine/host/EngineContext.h"

#include <SDL.h>
#include <fcntl.h>
#include <unistd.h>

#include <sys/stat.h>

#include <cctype>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <optional>
#include <system_error>

#include "engine/io/JsonFile.h"
#include "engine/io/Log.h"

namespace eng {

namespace fs = std::filesystem;

namespace {


fs::path defaultDataFolder(Log& log) {
    if (const char* fromEnv = std::getenv("TRICKDOOR_DATA_DIR"); fromEnv != nullptr && *fromEnv != '\0')
        return fs::path(fromEnv);
    // SDL_GetPrefPath needs no SDL_Init and creates the folder.
    if (char* prefPath = SDL_GetPrefPath("NuboGames", "TrickDoor")) {
        fs::path folder(prefPath);
        SDL_free(prefPath);
        return folder;
    }
    log.problem(std::string("preferences: no per-user data folder (") + SDL_GetError() +
               "), using the working folder");
    return fs::current_path();
}

std::string systemError(int code) { return std::error_code(code, std::generic_category()).message(); }

// The shortest decimal that reads back as the same float, so the file shows 0.1 and not 0.10000000149.
double shortestDouble(float value) {
    char buffer[32];
    // The float overload yields the fewest digits that identify the float, here "0.1"; strtod then
    // gives the double nearest to that text, which the JSON library prints as 0.1 again.
    auto [end, status] = std::to_chars(buffer, buffer + sizeof buffer, value);
    if (status != std::errc()) return value;
    return std::strtod(std::string(buffer, end).c_str(), nullptr);
}

// On false, errno still holds the reason and part of the text may already be in the file.
bool writeAll(int fd, const std::string& text) {
    size_t written = 0;
    while (written < text.size()) {
        ssize_t n = ::write(fd, text.data() + written, text.size() - written);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        // write() may take fewer bytes than asked, so the loop goes on from where it stopped.
        written += static_cast<size_t>(n);
    }
    return true;
}

// The rename is only durable once the folder's entry is flushed too.
void syncFolder(const fs::path& folder) {
    // A bare file name has an empty parent path, which stands for the working folder.
    int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // By now the rename has been made, so a folder that cannot be opened does not turn the save
    // into a failure.
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

// A preferences file is a few kilobytes; anything past this is not one of ours.
constexpr size_t kMaxFileBytes = 4u << 20;

// Sets reason only when it returns nullopt; an empty file gives an empty string.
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
        // Stops at most one buffer past the limit, which is enough for FlatReader::read to see
        // that the text is too long.
        if (text.size() > kMaxFileBytes) break;  // left to the reader to refuse
    }
    ::close(fd);
    // A UTF-8 byte order mark would otherwise stand before the '{' and make the whole file count
    // as broken.
    if (text.starts_with("\xEF\xBB\xBF")) text.erase(0, 3);
    return text;
}

// strchr also matches the terminating zero, so without the first test a zero byte would belong to
// every set.
bool oneOf(char c, const char* set) { return c != '\0' && std::strchr(set, c) != nullptr; }

// Reads the shape the store writes, one object of plain values:
//   { "level": 12, "volume": 0.5, "name": "text" }
// Each value is handed to the JSON library on its own, so nothing nests and a number too large
// for any type costs that value only. Messages give a place, never bytes of the file.
class FlatReader {
public:
    struct Entry {
        std::string key;
        std::optional<nlohmann::json> value;  // empty: a number no type can hold
    };

    // Only a view is kept, so the text must outlive the reader; the entries own their data.
    explicit FlatReader(std::string_view text) : text_(text) {}

    // False with a reason when the text is not such an object.
    bool read(std::vector<Entry>& entries, std::string& reason) {
        if (text_.size() > kMaxFileBytes) return fail("larger than a preferences file can be", reason);
        skipSpace();
        if (!take('{')) return fail("no JSON object", reason);
        skipSpace();
        if (!take('}')) {
            for (;;) {
                skipSpace();
                std::optional<nlohmann::json> key = stringToken();
                if (!key) return fail("a key must be a text", reason);
                skipSpace();
                if (!take(':')) return fail("expected ':'", reason);
                skipSpace();
                Entry entry{key->get<std::string>(), std::nullopt};
                // Checked ahead of the token readers so the message can name the key instead of
                // saying only "not a value".
                if (at_ < text_.size() && (text_[at_] == '{' || text_[at_] == '[')) {
                    return fail("\"" + printable(entry.key) + "\" holds a list or an object, which this file never has",
                                reason);
                }
                bool overflow = false;
                entry.value = at_ < text_.size() && text_[at_] == '"' ? stringToken() : scalarToken(overflow);
                // An empty value together with overflow is accepted: the entry goes out without a
                // value and the caller decides what to do with it.
                if (!entry.value && !overflow) return fail("not a value", reason);
                // Repeated keys are all passed on in file order.
                entries.push_back(std::move(entry));
                skipSpace();
                // After a comma the loop demands another key, so a trailing comma as in {"a": 1,}
                // is refused.
                if (take(',')) continue;
                if (take('}')) break;
                return fail("expected ',' or '}'", reason);
            }
        }
        skipSpace();
        // Also catches a comment that is opened but not closed, since skipSpace stops in front of
        // it.
        if (at_ != text_.size()) return fail("text after the object", reason);
        return true;
    }

    // Keys are shown in messages; control characters and quotes are not.
    static std::string printable(std::string_view key) {
        std::string out;
        for (char c : key.substr(0, 64))
            out += static_cast<unsigned char>(c) < 0x20 || c == '"' || c == '\\' || c == 0x7F ? '?' : c;
        if (key.size() > 64) out += "...";
        return out;
    }

private:
    bool fail(const std::string& what, std::string& reason) const {
        size_t line = 1, column = 1;
        for (size_t i = 0; i < at_ && i < text_.size(); ++i) {
            if (text_[i] == '\n') {
                ++line;
                column = 1;
            } else if ((static_cast<unsigned char>(text_[i]) & 0xC0) != 0x80) {
                ++column;
            }
        }
        reason = "line " + std::to_string(line) + ", column " + std::to_string(column) + ": " + what;
        return false;
    }

    bool take(char c) {
        if (at_ < text_.size() && text_[at_] == c) {
            ++at_;
            return true;
        }
        return false;
    }

    void skipSpace() {
        for (;;) {
            while (at_ < text_.size() && oneOf(text_[at_], " \t\r\n")) ++at_;
            if (text_.substr(at_, 2) == "//") {
                const size_t end = text_.find('\n', at_);
                // Stays on the line break, which the next round skips as white space.
                at_ = end == std::string_view::npos ? text_.size() : end;
            } else if (text_.substr(at_, 2) == "/*") {
                const size_t end = text_.find("*/", at_ + 2);
                if (end == std::string_view::npos) return;  // left for the caller to refuse
                at_ = end + 2;
            } else {
                return;
            }
        }
    }

    // Parses the text from start up to at_, which must already be one past the token. On failure
    // at_ goes back to start, so the error message points at the token's first character.
    std::optional<nlohmann::json> parseToken(size_t start) {
        try {
            nlohmann::json value = nlohmann::json::parse(text_.substr(start, at_ - start));
            return value;
        } catch (const std::exception&) {
            at_ = start;
            return std::nullopt;
        }
    }

    // Only finds the closing quote; the JSON library then decodes the escapes. A backslash skips
    // two characters so that an escaped quote does not end the string. That step can pass the end
    // of the text, hence the >= test after the loop.
    std::optional<nlohmann::json> stringToken() {
        if (at_ >= text_.size() || text_[at_] != '"') return std::nullopt;
        const size_t start = at_++;
        while (at_ < text_.size() && text_[at_] != '"') at_ += text_[at_] == '\\' ? 2 : 1;
        if (at_ >= text_.size()) {
            at_ = start;
            return std::nullopt;
        }
        ++at_;
        std::optional<nlohmann::json> value = parseToken(start);
        if (value && !value->is_string()) value.reset();
        return value;
    }

    // Takes a run of letters, digits, '+', '-' and '.', which covers true, false, null and
    // numbers, and leaves it to the library to judge whether the run is valid.
    std::optional<nlohmann::json> scalarToken(bool& overflow) {
        const size_t start = at_;
        while (at_ < text_.size() && (std::isalnum(static_cast<unsigned char>(text_[at_])) != 0 ||
                                      oneOf(text_[at_], "+-.")))
            ++at_;
        if (at_ == start) return std::nullopt;
        const std::string_view token = text_.substr(start, at_ - start);
        std::optional<nlohmann::json> value = parseToken(start);
        // The character test keeps out words such as inf, which strtod would accept. For 1e999 the
        // library throws, strtod consumes all five characters and returns infinity, and so
        // overflow is set.
        if (!value && token.find_first_not_of("+-.0123456789eE") == std::string_view::npos) {
            // A well-formed number too large for a double: the library refuses it, we refuse that value.
            const std::string number(token);
            char* end = nullptr;
            const double real = std::strtod(number.c_str(), &end);
            if (end == number.c_str() + number.size() && std::isinf(real)) {
                // parseToken moved back to the start of the token, so step over it again to let
                // reading go on with the next entry.
                at_ = start + token.size();
                overflow = true;
            }
        }
        return value;
    }

    std::string_view text_;
    size_t at_ = 0;
};

}  // namespace


void Preferences::ensureOpen() const {
    if (!opened_) const_cast<Preferences*>(this)->open(defaultFile(log_));
}

fs::path Preferences::defaultFile(Log& log) { return defaultDataFolder(log) / "prefs.json"; }

void Preferences::open(fs::path file) {
    file_ = std::move(file);
    values_.clear();
    opened_ = true;
    keepCorruptCopy_ = false;
    leaveFileAlone_ = false;
    saveFailing_ = false;

    std::error_code error;
    if (!fs::exists(file_, error) && !error) return;  // first run: nothing saved yet

    std::string reason;
    std::optional<std::string> text = error ? std::nullopt : readWholeFile(file_, reason);
    if (!text) {
        // Not readable now (permissions, a folder in its place, a failing disk) is not broken: it
        // may hold the player's progress, so this run keeps its changes in memory only.
        if (error) reason = error.message();
        log_.problem("preferences: cannot read " + file_.string() + ": " + reason +
                   "; playing on defaults, and the file is left as it is");
        leaveFileAlone_ = true;
        return;
    }
    std::vector<FlatReader::Entry> entries;
    if (!FlatReader(*text).read(entries, reason)) {
        log_.problem("preferences: cannot read " + file_.string() + ": " + reason + ", starting from defaults");
        keepCorruptCopy_ = true;
        return;
    }
    for (FlatReader::Entry& entry : entries) {
        if (!entry.value) {
            // Kept whole in the .corrupt copy at the next write.
            log_.problem("preferences: " + file_.string() + ": the number under \"" + FlatReader::printable(entry.key) +
                         "\" is too large for any type and is dropped");
            keepCorruptCopy_ = true;
            values_.erase(entry.key);
            continue;
        }
        const nlohmann::json& value = *entry.value;
        Value stored = Foreign{value.dump()};
        if (value.is_number_integer()) {
            if (value.is_number_unsigned() ? value.get<uint64_t>() <= uint64_t(std::numeric_limits<int>::max())
                                           : value.get<int64_t>() >= std::numeric_limits<int>::min() &&
                                                 value.get<int64_t>() <= std::numeric_limits<int>::max())
                stored = value.get<int>();
        } else if (value.is_number_float()) {
            const double real = value.get<double>();
            if (std::abs(real) <= std::numeric_limits<float>::max()) stored = static_cast<float>(real);
        } else if (value.is_string()) {
            stored = value.get<std::string>();
        }
        values_.insert_or_assign(std::move(entry.key), std::move(stored));
    }
}

template <typename T>
const T* Preferences::lookup(std::string_view key) const {
    // Gives null both for a missing key and for a value of another type, so the getters return
    // their default in either case; a number stored with setInt is not found by getFloat. The
    // pointer is good only until that value changes.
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
        log_.problem("preferences: refused to store a non-finite number under '" + std::string(key) + "'");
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
        // The game sets its settings again at every start; the same value (of the same type) is
        // not written again, which would cost two flushes to the disk each time.
        if (sameValue(it->second, value)) return;
        it->second = std::move(value);
    }
    save();
}

bool Preferences::sameValue(const Value& a, const Value& b) {
    if (a.index() != b.index()) return false;
    if (const auto* real = std::get_if<float>(&a)) return std::memcmp(real, &std::get<float>(b), sizeof(float)) == 0;
    if (const auto* foreign = std::get_if<Foreign>(&a)) return foreign->json == std::get<Foreign>(b).json;
    if (const auto* integer = std::get_if<int>(&a)) return *integer == std::get<int>(b);
    return std::get<std::string>(a) == std::get<std::string>(b);
}

bool Preferences::hasKey(std::string_view key) const {
    ensureOpen();
    return values_.find(key) != values_.end();
}

void Preferences::deleteKey(std::string_view key) {
    ensureOpen();
    auto it = values_.find(key);
    // Deleting a missing key leaves the file untouched.
    if (it == values_.end()) return;
    values_.erase(it);
    save();
}

void Preferences::deleteAll() {
    ensureOpen();
    // Foreign values go too, so the file becomes an empty object.
    values_.clear();
    save();
}

fs::path Preferences::dataFolder() const { return opened_ ? file_.parent_path() : defaultDataFolder(log_); }

const fs::path& Preferences::file() const {
    ensureOpen();
    return file_;
}

namespace {

// The fixed temporary name, unless something that is not a file of ours sits there (a folder, a
// link): then a fresh unique name beside it.
int createTemporary(const fs::path& file, fs::path& temporary) {
    // The temporary lies in the same folder as the target, since rename() cannot cross file
    // systems.
    temporary = file;
    temporary += ".tmp";
    int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0644);
    // With a full disk, a read-only file system or an exhausted quota another name would fail as
    // well, so the error goes back in errno.
    if (fd >= 0 || errno == ENOSPC || errno == EROFS || errno == EDQUOT) return fd;
    std::string pattern = temporary.string() + ".XXXXXX";
    // Fills in the X characters of pattern in place. The file starts out with mode 0600, so the
    // mode is then set to match the fixed-name case.
    fd = ::mkostemp(pattern.data(), O_CLOEXEC);
    if (fd < 0) return fd;
    ::fchmod(fd, 0644);
    temporary = pattern;
    return fd;
}

}  // namespace

void Preferences::save() {
    if (leaveFileAlone_) return;  // said once when it was opened
    nlohmann::json document = nlohmann::json::object();
    for (const auto& [key, value] : values_) {
        if (const int* integer = std::get_if<int>(&value)) {
            document[key] = *integer;
        } else if (const float* real = std::get_if<float>(&value)) {
            document[key] = shortestDouble(*real);
        } else if (const std::string* text = std::get_if<std::string>(&value)) {
            document[key] = *text;
        } else {
            // A plain value read from the file (true, null, a wide integer): no nesting to walk.
            document[key] = nlohmann::json::parse(std::get<Foreign>(value).json, nullptr, false);
        }
    }
    // Invalid UTF-8 in a text is replaced rather than making the whole save fail.
    const std::string text = document.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";

    // A save that cannot be made is said once, not at every change; a later success says so.
    auto fail = [&](const std::string& what, int code) {
        if (!saveFailing_)
            log_.problem("preferences: cannot write " + file_.string() + ": " + what + ": " + systemError(code) +
                       "; changes are kept until a save works");
        saveFailing_ = true;
    };
    const fs::path folder = file_.parent_path();
    std::error_code error;
    if (!folder.empty()) fs::create_directories(folder, error);

    fs::path temporary;
    int fd = createTemporary(file_, temporary);
    if (fd < 0) return fail("cannot create " + temporary.string(), errno);
    if (!writeAll(fd, text) || ::fsync(fd) != 0) {
        int code = errno;
        ::close(fd);
        ::unlink(temporary.c_str());
        return fail("cannot write " + temporary.string(), code);
    }
    if (::close(fd) != 0) {
        int code = errno;
        ::unlink(temporary.c_str());
        return fail("cannot close " + temporary.string(), code);
    }
    if (failBeforeRename_) return;

    if (keepCorruptCopy_) {
        fs::path copy = file_;
        copy += ".corrupt";
        fs::copy_file(file_, copy, fs::copy_options::overwrite_existing, error);
        // Without room for a copy, moving the file aside still keeps it.
        if (error && ::rename(file_.c_str(), copy.c_str()) != 0) {
            int code = errno;
            ::unlink(temporary.c_str());
            return fail("cannot keep the unreadable file as " + copy.string() + ", left untouched", code);
        }
        log_.problem("preferences: the unreadable file was kept as " + copy.string());
        keepCorruptCopy_ = false;
    }
    if (::rename(temporary.c_str(), file_.c_str()) != 0) {
        int code = errno;
        ::unlink(temporary.c_str());
        return fail("cannot replace it", code);
    }
    syncFolder(folder);
    if (saveFailing_) log_.info("preferences: " + file_.string() + " is saved again");
    saveFailing_ = false;
}

}  // namespace eng
