#pragma once
// Leveled log lines: "[  12.345] W 网路日志: text". The time is game time.
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { None = 0, Error = 1, Warn = 2, Info = 3, Debug = 4, Verbose = 5 };

void setLogLevel(LogLevel level);
LogLevel logLevel();
// Parses "none", "error", "warn", "info", "debug", "verbose" or a digit; false when unknown.
bool parseLogLevel(std::string_view text, LogLevel& out);

// Game time in microseconds for the stamp; unset means 0.
void setLogClock(std::function<int64_t()> clock);

// Where lines go; unset writes to stderr. The sink sees every line at or below the level.
using LogSink = std::function<void(LogLevel, std::string_view tag, std::string_view text)>;
void setLogSink(LogSink sink);

void logLine(LogLevel level, std::string_view tag, std::string_view text);
inline bool logEnabled(LogLevel level) {
    return level != LogLevel::None && level <= logLevel();
}

namespace detail {
template <typename... Args> std::string joinLog(const Args&... args) {
    std::ostringstream out;
    (out << ... << args);
    return out.str();
}
} // namespace detail

template <typename... Args> void logError(std::string_view tag, const Args&... args) {
    if (logEnabled(LogLevel::Error))
        logLine(LogLevel::Error, tag, detail::joinLog(args...));
}
template <typename... Args> void logWarn(std::string_view tag, const Args&... args) {
    if (logEnabled(LogLevel::Warn))
        logLine(LogLevel::Warn, tag, detail::joinLog(args...));
}
template <typename... Args> void logInfo(std::string_view tag, const Args&... args) {
    if (logEnabled(LogLevel::Info))
        logLine(LogLevel::Info, tag, detail::joinLog(args...));
}
template <typename... Args> void logDebug(std::string_view tag, const Args&... args) {
    if (logEnabled(LogLevel::Debug))
        logLine(LogLevel::Debug, tag, detail::joinLog(args...));
}

// Collects the lines logged while it lives (tests assert on them). Raises the level to
// `level` meanwhile and restores level and sink afterwards.
class LogCapture {
public:
    explicit LogCapture(LogLevel level = LogLevel::Warn);
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    struct Line {
        LogLevel level;
        std::string tag;
        std::string text;
    };
    // Read on the test's thread once the work that logs has ended.
    const std::vector<Line>& lines() const { return shared_->lines; }
    // Lines whose tag or text contains `needle`.
    size_t count(std::string_view needle) const;
    void clear() {
        std::lock_guard lock(shared_->mutex);
        shared_->lines.clear();
    }

private:
    // Shared with the sink: a thread that took the sink just before the capture ended writes its
    // line into this, not into a capture that is gone.
    struct Shared {
        std::vector<Line> lines;
        std::mutex mutex;
    };
    std::shared_ptr<Shared> shared_ = std::make_shared<Shared>();
    LogLevel savedLevel_;
    LogSink savedSink_;
};

} // namespace engine
