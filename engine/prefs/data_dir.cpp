/*
 * Chooses the directory for the program's data, creates it when needed, and guards it with an
 * advisory lock on a file inside it. The directory must exist before acquire(), which makes only
 * the lock file. The lock lasts as long as the DataDirectoryLock that owns the descriptor; an fd_
 * of -1 means there is nothing to close.
 */
#include "engine/prefs/data_dir.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <system_error>
#include <utility>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace engine {

namespace fs = std::filesystem;

// The first usable source wins, and a command line path is taken as given. A relative
// XDG_DATA_HOME is skipped: "/data" gives "/data/offroad", but "data" falls through to HOME.
std::filesystem::path resolveDataDirectory(std::optional<fs::path> fromCommandLine, const GetEnv& getenv) {
    if (fromCommandLine && !fromCommandLine->empty()) return *fromCommandLine;
    if (auto xdg = getenv("XDG_DATA_HOME"); xdg && !xdg->empty() && fs::path(*xdg).is_absolute()) {
        return fs::path(*xdg) / "offroad";
    }
    if (auto home = getenv("HOME"); home && !home->empty()) return fs::path(*home) / ".local" / "share" / "offroad";
    std::error_code ec;
    const fs::path here = fs::current_path(ec);  // fails when the working directory was removed
    return ec ? fs::path("offroad-data") : here / "offroad-data";
}

std::optional<std::string> processEnvironment(const char* name) {
    const char* value = std::getenv(name);
    // A variable that is set but empty comes back as an empty string, not nullopt, so callers test
    // for both.
    return value ? std::optional<std::string>(value) : std::nullopt;
}

bool ensureDirectory(const fs::path& dir, Log& log) {
    std::error_code ec;
    if (fs::is_directory(dir, ec)) return true;
    fs::create_directories(dir, ec);
    // The result is judged by looking again, not by the return value of create_directories, which
    // is also false when the directory already exists. The throwing overload runs only if ec is
    // clear.
    if (ec || !fs::is_directory(dir)) {
        log.error("data directory " + dir.string() + " cannot be created (" +
                  (ec ? ec.message() : std::string("a file is in the way")) + ")");
        return false;
    }
    return true;
}

DataDirectoryLock::DataDirectoryLock(Status status, int fd, std::string reason)
    : status_(status), fd_(fd), reason_(std::move(reason)) {}

// O_CLOEXEC matters because a flock belongs to the open file description: a program started from
// here would otherwise inherit it and could keep the directory locked after this process ends.
DataDirectoryLock DataDirectoryLock::acquire(const fs::path& dir) {
    const fs::path file = dir / kFileName;
    // A lock file left by an earlier run opens even where nothing new can be created.
    if (::access(dir.c_str(), W_OK) != 0) {
        return {Status::Unwritable, -1, std::string("cannot be written (") + std::strerror(errno) + ")"};
    }
    // Never truncated or written: its contents do not matter, only the lock on it.
    const int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0644);
    if (fd < 0) {
        // Saved before lstat overwrites errno. lstat looks at the link itself, so a dangling link
        // counts as present and is not mistaken for a file that could not be created.
        const int err = errno;
        struct stat st {};
        if (::lstat(file.c_str(), &st) != 0 && errno == ENOENT) {  // it could not be made: a read-only place
            return {Status::Unwritable, -1, std::string("cannot be written (") + std::strerror(err) + ")"};
        }
        // A link planted there is never followed, and says what it is.
        const std::string why = err == ELOOP ? std::string("it is a symbolic link") : std::strerror(err);
        return {Status::Unwritable, -1, std::string("cannot be locked (") + kFileName + " in it: " + why + ")"};
    }
    // LOCK_NB makes a lock held elsewhere fail at once with EWOULDBLOCK, reported as Busy, instead
    // of waiting. Only an interrupted call is repeated.
    int rc;
    while ((rc = ::flock(fd, LOCK_EX | LOCK_NB)) != 0 && errno == EINTR) {
    }
    if (rc != 0) {
        // Kept because close may change errno.
        const int err = errno;
        ::close(fd);
        if (err == EWOULDBLOCK) return {Status::Busy, -1, "another process holds " + file.string()};
        return {Status::Unwritable, -1,
                std::string("cannot be locked (") + kFileName + " in it: " + std::strerror(err) + ")"};
    }
    return {Status::Held, fd, {}};
}

// Taking the descriptor leaves -1 behind, so the moved-from object's destructor cannot release the
// lock.
DataDirectoryLock::DataDirectoryLock(DataDirectoryLock&& other) noexcept
    : status_(other.status_), fd_(std::exchange(other.fd_, -1)), reason_(std::move(other.reason_)) {}

DataDirectoryLock& DataDirectoryLock::operator=(DataDirectoryLock&& other) noexcept {
    if (this != &other) {
        // Any lock already held is released before the new one is taken over; the self-assignment
        // test keeps an object from closing its own descriptor.
        if (fd_ >= 0) ::close(fd_);
        status_ = other.status_;
        fd_ = std::exchange(other.fd_, -1);
        reason_ = std::move(other.reason_);
    }
    return *this;
}

DataDirectoryLock::~DataDirectoryLock() {
    if (fd_ >= 0) ::close(fd_);  // closing the last descriptor releases the lock
}

}  // namespace engine
