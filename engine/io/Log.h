#pragma once

#include <atomic>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

// The game's log: UTF-8 lines on stderr, with captures that tests read. Each engine context has
// its own (`ctx.log`, `engine().log` inside a component): its switches and captures are its own,
// so two contexts in one process neither silence nor record each other.
namespace spdlog {
class logger;
}

namespace eng {

class LogCapture;

enum class LogLevel { Info, Warning, Error };

class Log {
public:
    // Starts as the build wants it (everything on in a debug build; in a release build only
    // problems), then as TRICKDOOR_LOG says when it is "on" or "off".
    Log();
    ~Log();
    Log(const Log&) = delete;
    Log& operator=(const Log&) = delete;

    void info(std::string_view text);
    void warning(std::string_view text);
    void error(std::string_view text);
    // What is wrong with a file or an answer the game was given (a level, a save, a language
    // file): said at error level even while the rest of the log is off by default, as in a release
    // build, so a bad file is always named. Silenced only together with the whole log
    // (setEnabled(false), TRICKDOOR_LOG=off).
    void problem(std::string_view text);

    // When disabled nothing is printed and nothing is captured, problems included.
    void setEnabled(bool enabled);
    // Back to the build's own start: everything on in a debug build; in a release build only problems.
    void restoreBuildDefault();
    [[nodiscard]] bool enabled() const { return enabled_.load(std::memory_order_relaxed); }

    // TRICKDOOR_LOG=off disables the log, TRICKDOOR_LOG=on enables it; unset leaves it as it is,
    // any other word leaves it too and says so.
    void setLevelFromEnv();

private:
    friend class LogCapture;
    friend class CaptureSink;
    void write(LogLevel level, std::string_view text);
    // Applies TRICKDOOR_LOG; false when it is set to a word other than on and off.
    bool applyEnv();

    std::atomic<bool> enabled_{false};
    std::atomic<bool> problems_{true};
    // Any thread may log: the captures and their lines are behind this.
    mutable std::mutex mutex_;
    std::vector<LogCapture*> captures_;
    // This log's own spdlog logger (not in spdlog's registry): a console sink and the capture sink.
    std::shared_ptr<spdlog::logger> logger_;
};

// While one exists, every line its log writes is also recorded as "[info] text", "[warning] text"
// or "[error] text". Several may exist at once; each records what is logged during its own
// lifetime. It must not outlive its log.
class LogCapture {
public:
    explicit LogCapture(Log& log);
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    // A snapshot; lines logged by other threads may arrive between calls.
    const std::vector<std::string>& lines() const;
    // True when any recorded line contains the text.
    [[nodiscard]] bool contains(std::string_view text) const;
    void clear();

private:
    friend class Log;
    friend class CaptureSink;
    Log& log_;
    std::vector<std::string> lines_;
    mutable std::vector<std::string> snapshot_;
};

// A line in the log's format straight on stderr, for the start of the process before any context
// exists (the command line, the type registry). It keeps nothing: no switch silences it and no
// capture sees it.
void logToStderr(LogLevel level, std::string_view text);

}  // namespace eng
