#include "engine/io/Log.h"

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <mutex>

#include <spdlog/logger.h>
#include <spdlog/sinks/base_sink.h>
#include <spdlog/sinks/stdout_sinks.h>

namespace eng {

namespace {

// On from the start in a debug build; a release build says nothing until asked (--log,
// TRICKDOOR_LOG=on, or a caller of setEnabled).
#ifdef NDEBUG
std::atomic<bool> g_enabled{false};
#else
std::atomic<bool> g_enabled{true};
#endif
// Problems with given input are said unless the whole log was switched off on purpose.
std::atomic<bool> g_problems{true};

// The live captures; guarded by their own mutex because any thread may log.
struct CaptureRegistry {
    std::mutex mutex;
    std::vector<LogCapture*> captures;
};

CaptureRegistry& registry() {
    static CaptureRegistry instance;
    return instance;
}

const char* levelName(spdlog::level::level_enum level) {
    switch (level) {
        case spdlog::level::warn: return "warning";
        case spdlog::level::err:
        case spdlog::level::critical: return "error";
        default: return "info";
    }
}

}  // namespace

struct LogCaptureAccess {
    static void record(LogCapture& capture, std::string line) { capture.record(std::move(line)); }
};

namespace {

class CaptureSink final : public spdlog::sinks::base_sink<std::mutex> {
protected:
    void sink_it_(const spdlog::details::log_msg& message) override {
        auto& reg = registry();
        {
            std::lock_guard lock(reg.mutex);
            if (reg.captures.empty()) return;  // nobody records: no line to make
        }
        std::string line = "[";
        line += levelName(message.level);
        line += "] ";
        line.append(message.payload.data(), message.payload.size());
        std::lock_guard lock(reg.mutex);
        for (LogCapture* capture : reg.captures) LogCaptureAccess::record(*capture, line);
    }
    void flush_() override {}
};

spdlog::logger& logger() {
    static const std::shared_ptr<spdlog::logger> instance = [] {
        auto console = std::make_shared<spdlog::sinks::stderr_sink_mt>();
        console->set_pattern("%H:%M:%S.%e [%l] %v");
        auto capture = std::make_shared<CaptureSink>();
        // Not registered with spdlog's global registry: the engine owns its one logger.
        auto made = std::make_shared<spdlog::logger>("trickdoor", spdlog::sinks_init_list{console, capture});
        made->set_level(spdlog::level::info);
        made->flush_on(spdlog::level::warn);
        return made;
    }();
    return *instance;
}

void write(spdlog::level::level_enum level, std::string_view text) {
    if (!g_enabled.load(std::memory_order_relaxed)) return;
    logger().log(level, spdlog::string_view_t(text.data(), text.size()));
}

}  // namespace

namespace log {

void info(std::string_view text) { write(spdlog::level::info, text); }
void warning(std::string_view text) { write(spdlog::level::warn, text); }
void error(std::string_view text) { write(spdlog::level::err, text); }
void problem(std::string_view text) {
    if (!g_enabled.load(std::memory_order_relaxed) && !g_problems.load(std::memory_order_relaxed)) return;
    logger().log(spdlog::level::err, spdlog::string_view_t(text.data(), text.size()));
}

void setEnabled(bool enabled) {
    g_enabled.store(enabled);
    g_problems.store(enabled);
}

void restoreBuildDefault() {
#ifdef NDEBUG
    g_enabled.store(false);
#else
    g_enabled.store(true);
#endif
    g_problems.store(true);
}
bool enabled() { return g_enabled.load(); }

void setLevelFromEnv() {
    const char* value = std::getenv("TRICKDOOR_LOG");
    if (value == nullptr) return;
    std::string_view setting(value);
    if (setting == "off") {
        setEnabled(false);
    } else if (setting == "on") {
        setEnabled(true);
    } else {
        warning("log: TRICKDOOR_LOG must be 'on' or 'off', not '" + std::string(setting) + "'");
    }
}

}  // namespace log

LogCapture::LogCapture() {
    auto& reg = registry();
    std::lock_guard lock(reg.mutex);
    reg.captures.push_back(this);
}

LogCapture::~LogCapture() {
    auto& reg = registry();
    std::lock_guard lock(reg.mutex);
    std::erase(reg.captures, this);
}

void LogCapture::record(std::string line) { lines_.push_back(std::move(line)); }

const std::vector<std::string>& LogCapture::lines() const {
    std::lock_guard lock(registry().mutex);
    snapshot_ = lines_;
    return snapshot_;
}

bool LogCapture::contains(std::string_view text) const {
    std::lock_guard lock(registry().mutex);
    return std::any_of(lines_.begin(), lines_.end(),
                       [&](const std::string& line) { return line.find(text) != std::string::npos; });
}

void LogCapture::clear() {
    std::lock_guard lock(registry().mutex);
    lines_.clear();
}

}  // namespace eng
