#include "engine/io/Log.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <mutex>

#include <spdlog/logger.h>
#include <spdlog/sinks/base_sink.h>
#include <spdlog/sinks/stdout_sinks.h>

namespace eng {

namespace {

#ifdef NDEBUG
constexpr bool kChattyBuild = false;  // a release build says nothing until asked (--log, TRICKDOOR_LOG=on)
#else
constexpr bool kChattyBuild = true;
#endif

const char* levelName(LogLevel level) {
    switch (level) {
        case LogLevel::Warning: return "warning";
        case LogLevel::Error: return "error";
        case LogLevel::Info: break;
    }
    return "info";
}

spdlog::level::level_enum spdlogLevel(LogLevel level) {
    switch (level) {
        case LogLevel::Warning: return spdlog::level::warn;
        case LogLevel::Error: return spdlog::level::err;
        case LogLevel::Info: break;
    }
    return spdlog::level::info;
}

LogLevel ourLevel(spdlog::level::level_enum level) {
    switch (level) {
        case spdlog::level::warn: return LogLevel::Warning;
        case spdlog::level::err:
        case spdlog::level::critical: return LogLevel::Error;
        default: return LogLevel::Info;
    }
}

}  // namespace

// Hands each line to the captures of its log, as "[level] text"; makes no line while none records.
class CaptureSink final : public spdlog::sinks::base_sink<spdlog::details::null_mutex> {
public:
    explicit CaptureSink(Log& log) : log_(log) {}

protected:
    void sink_it_(const spdlog::details::log_msg& message) override {
        std::lock_guard lock(log_.mutex_);
        if (log_.captures_.empty()) return;
        std::string line = "[";
        line += levelName(ourLevel(message.level));
        line += "] ";
        line.append(message.payload.data(), message.payload.size());
        for (LogCapture* capture : log_.captures_) capture->lines_.push_back(line);
    }
    void flush_() override {}

private:
    Log& log_;
};

// "12:34:56.789 [warning] text": local time to the millisecond. The line is written in one locked
// stretch of stderr so lines of two threads never interleave, and nothing is allocated, so a frame
// that logs costs no heap.
void logToStderr(LogLevel level, std::string_view text) {
    const auto now = std::chrono::system_clock::now();
    const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    const auto millis =
        std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
    std::tm local{};
    localtime_r(&seconds, &local);
    char prefix[48];
    const int n = std::snprintf(prefix, sizeof prefix, "%02d:%02d:%02d.%03d [%s] ", local.tm_hour, local.tm_min,
                                local.tm_sec, int(millis), levelName(level));
    flockfile(stderr);
    if (n > 0) std::fwrite(prefix, 1, size_t(n), stderr);
    std::fwrite(text.data(), 1, text.size(), stderr);
    std::fputc('\n', stderr);
    funlockfile(stderr);
}

Log::Log() {
    // spdlog's console sinks share one lock per stream, so lines of two logs never interleave.
    auto console = std::make_shared<spdlog::sinks::stderr_sink_mt>();
    console->set_pattern("%H:%M:%S.%e [%l] %v");
    logger_ = std::make_shared<spdlog::logger>("trickdoor", spdlog::sinks_init_list{console, std::make_shared<CaptureSink>(*this)});
    logger_->set_level(spdlog::level::info);
    logger_->flush_on(spdlog::level::warn);
    restoreBuildDefault();
    applyEnv();
}

Log::~Log() = default;

void Log::write(LogLevel level, std::string_view text) {
    logger_->log(spdlogLevel(level), spdlog::string_view_t(text.data(), text.size()));
}

void Log::info(std::string_view text) {
    if (enabled()) write(LogLevel::Info, text);
}
void Log::warning(std::string_view text) {
    if (enabled()) write(LogLevel::Warning, text);
}
void Log::error(std::string_view text) {
    if (enabled()) write(LogLevel::Error, text);
}
void Log::problem(std::string_view text) {
    if (enabled() || problems_.load(std::memory_order_relaxed)) write(LogLevel::Error, text);
}

void Log::setEnabled(bool enabled) {
    enabled_.store(enabled);
    problems_.store(enabled);
}

void Log::restoreBuildDefault() {
    enabled_.store(kChattyBuild);
    problems_.store(true);
}

bool Log::applyEnv() {
    const char* value = std::getenv("TRICKDOOR_LOG");
    if (value == nullptr) return true;
    const std::string_view setting(value);
    if (setting == "off") {
        setEnabled(false);
    } else if (setting == "on") {
        setEnabled(true);
    } else {
        return false;
    }
    return true;
}

void Log::setLevelFromEnv() {
    if (!applyEnv())
        warning("log: TRICKDOOR_LOG must be 'on' or 'off', not '" + std::string(std::getenv("TRICKDOOR_LOG")) + "'");
}

LogCapture::LogCapture(Log& log) : log_(log) {
    std::lock_guard lock(log_.mutex_);
    log_.captures_.push_back(this);
}

LogCapture::~LogCapture() {
    std::lock_guard lock(log_.mutex_);
    std::erase(log_.captures_, this);
}

const std::vector<std::string>& LogCapture::lines() const {
    std::lock_guard lock(log_.mutex_);
    snapshot_ = lines_;
    return snapshot_;
}

bool LogCapture::contains(std::string_view text) const {
    std::lock_guard lock(log_.mutex_);
    return std::any_of(lines_.begin(), lines_.end(),
                       [&](const std::string& line) { return line.find(text) != std::string::npos; });
}

void LogCapture::clear() {
    std::lock_guard lock(log_.mutex_);
    lines_.clear();
}

}  // namespace eng
