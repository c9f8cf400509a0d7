/*
 * Stores log lines, forwards each to an optional sink, and picks the log that the calling code
 * should write to. A thread's own log comes first, then the process-wide one, then a built-in log
 * that prints to stderr.
 */
#include "engine/core/log.h"

#include <cstdio>
#include <ostream>

namespace engine {

namespace {
Log* currentLog = nullptr;
thread_local Log* threadLog = nullptr;

Log& fallbackLog() {
    static Log log = [] {
        Log l;
        l.setCapacity(1000);
        l.setSink([](const LogLine& line) {
            // The level is a string_view with no promised terminator, so its length is passed
            // along.
            std::fprintf(stderr, "[%.*s] %s\n", int(toString(line.level).size()),
                         toString(line.level).data(), line.text.c_str());
        });
        return l;
    }();
    return log;
}
}  // namespace

std::string_view toString(LogLevel level) {
    switch (level) {
        case LogLevel::Info: return "info";
        case LogLevel::Warning: return "warning";
        case LogLevel::Error: return "error";
    }
    return "?";
}

std::ostream& operator<<(std::ostream& out, LogLevel level) { return out << toString(level); }

void Log::write(LogLevel level, std::string text) {
    // Drops the older half at once rather than one line per write: at a capacity of 1000, the next
    // write erases 500 and leaves 501. Zero means no bound.
    if (capacity_ != 0 && lines_.size() >= capacity_) {
        lines_.erase(lines_.begin(), lines_.begin() + static_cast<std::ptrdiff_t>(capacity_ / 2));
    }
    lines_.push_back({level, std::move(text)});
    if (sink_) sink_(lines_.back());
}

// An empty fragment matches every line, so it counts all lines of that level.
std::size_t Log::count(LogLevel level, std::string_view fragment) const {
    std::size_t n = 0;
    for (const auto& line : lines_) {
        if (line.level == level && line.text.find(fragment) != std::string::npos) ++n;
    }
    return n;
}

bool Log::contains(std::string_view fragment) const {
    for (const auto& line : lines_) {
        if (line.text.find(fragment) != std::string::npos) return true;
    }
    return false;
}

Log& Log::current() {
    if (threadLog) return *threadLog;
    return currentLog ? *currentLog : fallbackLog();
}

// Scopes nest by restoring the previous log, so they must end in reverse order on the thread that
// opened them.
Log::ThreadScope::ThreadScope(Log& log) : previous_(threadLog) { threadLog = &log; }
Log::ThreadScope::~ThreadScope() { threadLog = previous_; }
void Log::setCurrent(Log* log) { currentLog = log; }

}  // namespace engine
