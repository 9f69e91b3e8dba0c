#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <variant>

namespace eng {

class Log;

// The player's saved settings and progress: integers, reals and texts by key, in one JSON file.
// Every change is written through at once (temporary file, fsync, rename), so a crash leaves either
// the old file or the new one, never a broken one; setting a key to the value it has writes
// nothing. Main thread only.
class Preferences {
public:

    // Loads the file (a missing one is an empty store). The file is one object of plain values, as
    // written here; anything else (nesting, broken text) gives defaults and one error line, and the
    // next write keeps it as "<file>.corrupt" before replacing it. A number too large for any type
    // drops that value only (the file is kept aside the same way). A file that exists but cannot be
    // read gives defaults and one error line, and is never written over during this run.
    // Until open() is called, first use opens <dataFolder>/prefs.json.
    void open(std::filesystem::path file);

    // A key stored with another type reads as the default.
    [[nodiscard]] int getInt(std::string_view key, int def = 0) const;
    [[nodiscard]] float getFloat(std::string_view key, float def = 0) const;
    [[nodiscard]] std::string getString(std::string_view key, std::string_view def = "") const;

    void setInt(std::string_view key, int value);
    // Infinity and NaN have no JSON form: they are refused with a warning and the key is unchanged.
    void setFloat(std::string_view key, float value);
    void setString(std::string_view key, std::string_view value);

    [[nodiscard]] bool hasKey(std::string_view key) const;
    void deleteKey(std::string_view key);
    void deleteAll();

    // The per-user data folder: the open file's folder, or before open() the default one
    // (TRICKDOOR_DATA_DIR, else SDL's preference path for NuboGames/TrickDoor).
    [[nodiscard]] std::filesystem::path dataFolder() const;
    [[nodiscard]] const std::filesystem::path& file() const;
    // <default data folder>/prefs.json, the file that first use opens.
    [[nodiscard]] static std::filesystem::path defaultFile(Log& log);

    // Makes every write stop after the temporary file is flushed, as if the game died before the
    // rename.
    void setFailBeforeRenameForTest(bool fail) { failBeforeRename_ = fail; }

private:
    friend class EngineContext;
    explicit Preferences(Log& log) : log_(log) {}

    // Values of other JSON types found in the file, kept verbatim so a rewrite loses nothing.
    struct Foreign {
        std::string json;
    };
    using Value = std::variant<int, float, std::string, Foreign>;

    void ensureOpen() const;
    void set(std::string_view key, Value value);
    static bool sameValue(const Value& a, const Value& b);
    void save();
    template <typename T>
    const T* lookup(std::string_view key) const;

    Log& log_;
    std::filesystem::path file_;
    std::map<std::string, Value, std::less<>> values_;
    bool opened_ = false;
    bool failBeforeRename_ = false;
    bool keepCorruptCopy_ = false;
    bool leaveFileAlone_ = false;
    bool saveFailing_ = false;
};

}  // namespace eng
