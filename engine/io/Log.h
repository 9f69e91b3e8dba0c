#pragma once

#include <string>
#include <string_view>
#include <vector>

// The game's log: UTF-8 lines on stderr, with a capture that tests read.
namespace eng::log {

void info(std::string_view text);
void warning(std::string_view text);
void error(std::string_view text);
// What is wrong with a file or an answer the game was given (a level, a save, a language file): said
// at error level even while the rest of the log is off by default, as in a release build, so a bad
// file is always named. Silenced only together with the whole log (setEnabled(false), TRICKDOOR_LOG=off).
void problem(std::string_view text);

// When disabled nothing is printed and nothing is captured, problems included.
void setEnabled(bool enabled);
// Back to the state a program starts in: everything on in a debug build; in a release build only
// problems.
void restoreBuildDefault();
bool enabled();

// TRICKDOOR_LOG=off disables the log, TRICKDOOR_LOG=on enables it; unset leaves it as it is.
void setLevelFromEnv();

}  // namespace eng::log

namespace eng {

// While one exists, every logged line is also recorded as "[info] text", "[warning] text" or
// "[error] text". Several may exist at once; each records what is logged during its own lifetime.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    // A snapshot; lines logged by other threads may arrive between calls.
    const std::vector<std::string>& lines() const;
    // True when any recorded line contains the text.
    [[nodiscard]] bool contains(std::string_view text) const;
    void clear();

private:
    friend struct LogCaptureAccess;
    void record(std::string line);
    std::vector<std::string> lines_;
    mutable std::vector<std::string> snapshot_;
};

}  // namespace eng
