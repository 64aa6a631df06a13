/*
 * Filters log lines by level and hands them to a sink, or to stderr when none is set. Level, clock
 * and sink live in one process-wide state whose mutex guards every write. LogCapture works through
 * the same setters, swapping in a sink of its own.
 */
#include "engine/base/Log.h"

#include <atomic>
#include <cstdio>
#include <mutex>

namespace engine {
namespace {
struct LogState {
    std::mutex mutex;
    std::atomic<LogLevel> level{LogLevel::Info};
    std::function<int64_t()> clock;
    LogSink sink;
};
LogState& state() {
    static LogState s;
    return s;
}
char levelLetter(LogLevel level) {
    switch (level) {
    case LogLevel::Error:
        return 'E';
    case LogLevel::Warn:
        return 'W';
    case LogLevel::Info:
        return 'I';
    case LogLevel::Debug:
        return 'D';
    case LogLevel::Verbose:
        return 'V';
    default:
        return '?';
    }
}
} // namespace

void setLogLevel(LogLevel level) {
    std::lock_guard lock(state().mutex);
    state().level = level;
}
// Must not lock: logLine gets here through logEnabled while it holds the mutex, and taking that
// again would deadlock. The atomic level makes the bare read sound.
LogLevel logLevel() {
    return state().level;
}

bool parseLogLevel(std::string_view text, LogLevel& out) {
    static const std::pair<std::string_view, LogLevel> names[] = {
        {"none", LogLevel::None}, {"error", LogLevel::Error}, {"warn", LogLevel::Warn},
        {"info", LogLevel::Info}, {"debug", LogLevel::Debug}, {"verbose", LogLevel::Verbose}};
    for (auto& [name, level] : names)
        if (text == name)
            return out = level, true;
    // The size test comes first so that text[0] is not read from an empty text; "3" gives Info,
    // while "12" and "6" fail.
    if (text.size() == 1 && text[0] >= '0' && text[0] <= '5')
        return out = LogLevel(text[0] - '0'), true;
    return false;
}

void setLogClock(std::function<int64_t()> clock) {
    std::lock_guard lock(state().mutex);
    state().clock = std::move(clock);
}

void setLogSink(LogSink sink) {
    std::lock_guard lock(state().mutex);
    state().sink = std::move(sink);
}

void logLine(LogLevel level, std::string_view tag, std::string_view text) {
    LogSink sink;
    std::function<int64_t()> clock;
    {
        std::lock_guard lock(state().mutex);
        if (!logEnabled(level))
            return;
        sink = state().sink;
        clock = state().clock;
    }
    // The lock is released by now, so a sink or clock may itself log or call the setters without
    // deadlock.
    if (sink)
        return sink(level, tag, text);
    int64_t us = clock ? clock() : 0;
    // A clock value of 12345678 prints as 12.345. The views are printed by length, as they need
    // not end in a null.
    std::fprintf(stderr, "[%6lld.%03lld] %c %.*s: %.*s\n", (long long)(us / 1000000), (long long)(us / 1000 % 1000),
                 levelLetter(level), (int)tag.size(), tag.data(), (int)text.size(), text.data());
}

LogCapture::LogCapture(LogLevel level) : savedLevel_(logLevel()) {
    {
        std::lock_guard lock(state().mutex);
        savedSink_ = state().sink;
    }
    setLogLevel(level);
    setLogSink([shared = shared_](LogLevel l, std::string_view tag, std::string_view text) {
        std::lock_guard lock(shared->mutex);
        shared->lines.push_back({l, std::string(tag), std::string(text)});
    });
}

// Nested captures must end in reverse order of creation, since each puts back the sink and level
// it found.
LogCapture::~LogCapture() {
    setLogSink(savedSink_);
    setLogLevel(savedLevel_);
}

size_t LogCapture::count(std::string_view needle) const {
    std::lock_guard lock(shared_->mutex);
    size_t n = 0;
    for (auto& line : shared_->lines)
        if (line.tag.find(needle) != std::string::npos || line.text.find(needle) != std::string::npos)
            ++n;
    return n;
}

} // namespace engine
