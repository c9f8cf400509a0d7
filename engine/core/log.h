#pragma once
// Info, warning and error lines: kept in memory for tests to read, printed by the program.

#include <cstddef>
#include <functional>
#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error };

struct LogLine {
    LogLevel level;
    std::string text;
};

class Log {
public:
    using Sink = std::function<void(const LogLine&)>;

    void write(LogLevel level, std::string text);
    void info(std::string text) { write(LogLevel::Info, std::move(text)); }
    void warning(std::string text) { write(LogLevel::Warning, std::move(text)); }
    void error(std::string text) { write(LogLevel::Error, std::move(text)); }

    const std::vector<LogLine>& lines() const { return lines_; }
    // Lines of `level` whose text contains `fragment`.
    std::size_t count(LogLevel level, std::string_view fragment) const;
    bool contains(std::string_view fragment) const;
    void clear() { lines_.clear(); }

    // Every line is also passed to the sink (the program prints there); tests leave it unset.
    void setSink(Sink sink) { sink_ = std::move(sink); }
    // Keeps memory bounded in long runs; tests keep everything.
    void setCapacity(std::size_t maxLines) { capacity_ = maxLines; }

    // The log of the current runtime; without one, a process-wide log that prints to stderr.
    static Log& current();
    static void setCurrent(Log* log);

    // Work on another thread writes to a log of its own for as long as this lives there; the
    // game thread hands the lines on when it collects the work.
    class ThreadScope {
    public:
        explicit ThreadScope(Log& log);
        ~ThreadScope();
        ThreadScope(const ThreadScope&) = delete;
        ThreadScope& operator=(const ThreadScope&) = delete;

    private:
        Log* previous_;
    };

private:
    std::vector<LogLine> lines_;
    Sink sink_;
    std::size_t capacity_ = 0;  // 0: unbounded
};

std::string_view toString(LogLevel level);
// "info", "warning", "error": so a test that compares levels prints them, not their bytes.
std::ostream& operator<<(std::ostream& out, LogLevel level);

}  // namespace engine

// The game's short facade.
namespace Debug {
inline void Log(std::string text) { engine::Log::current().info(std::move(text)); }
inline void LogWarning(std::string text) { engine::Log::current().warning(std::move(text)); }
inline void LogError(std::string text) { engine::Log::current().error(std::move(text)); }
}  // namespace Debug
