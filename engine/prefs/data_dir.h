#pragma once
// Where the game keeps its files (prefs.db, car saves, the event log).

#include "engine/core/log.h"

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace engine {

using GetEnv = std::function<std::optional<std::string>(const char*)>;

// `--data-dir` when given, else $XDG_DATA_HOME/offroad, else $HOME/.local/share/offroad, else
// "offroad-data" in the current directory. Empty values are skipped, and so is a relative
// $XDG_DATA_HOME, which the XDG rules say to ignore.
std::filesystem::path resolveDataDirectory(std::optional<std::filesystem::path> fromCommandLine, const GetEnv& getenv);

// The process environment, for resolveDataDirectory.
std::optional<std::string> processEnvironment(const char* name);

// Creates the directory and its parents when missing; false (and one error line) when it cannot.
bool ensureDirectory(const std::filesystem::path& dir, Log& log);

// An exclusive lock on a data directory, held while this lives, so two programs never share one
// store and lose each other's writes. It is a flock on a file inside the directory: the kernel
// drops it when the process dies, so a killed run leaves nothing stale behind.
class DataDirectoryLock {
public:
    enum class Status {
        Held,        // ours until destroyed
        Busy,        // another process holds it
        Unwritable,  // the directory is missing or cannot be written, or its lock file cannot be used
    };

    static DataDirectoryLock acquire(const std::filesystem::path& dir);

    DataDirectoryLock(DataDirectoryLock&& other) noexcept;
    DataDirectoryLock& operator=(DataDirectoryLock&& other) noexcept;
    DataDirectoryLock(const DataDirectoryLock&) = delete;
    DataDirectoryLock& operator=(const DataDirectoryLock&) = delete;
    ~DataDirectoryLock();

    Status status() const { return status_; }
    // Why, when not held, to follow the directory's name: "cannot be written (...)" or
    // "cannot be locked (instance.lock in it: ...)".
    const std::string& reason() const { return reason_; }

    static constexpr const char* kFileName = "instance.lock";

private:
    DataDirectoryLock(Status status, int fd, std::string reason);

    Status status_;
    int fd_;
    std::string reason_;
};

}  // namespace engine
