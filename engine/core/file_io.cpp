/*
 * Reads a whole regular file under a size cap, and swaps a file's contents through a temporary and
 * a rename. Both paths put the raw descriptor in an Fd, so that an early return still closes it,
 * and both report failure as text rather than by throwing it. A read checks the type and size on
 * the open descriptor, then grows its buffer up to the limit. A replacement resolves links first,
 * then creates, fills, syncs, closes and renames the temporary in that order; the old contents
 * stay in place until the rename.
 */
#include "engine/core/file_io.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <optional>
#include <random>
#include <utility>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace engine {

namespace fs = std::filesystem;

namespace {

// Takes the error number as an argument, so the caller's errno is captured before the string work
// here can change it.
std::string describe(const char* what, const fs::path& path, int err) {
    return std::string(what) + " " + path.string() + ": " + std::strerror(err);
}

fs::file_type typeOf(mode_t mode) {
    if (S_ISREG(mode)) return fs::file_type::regular;
    if (S_ISDIR(mode)) return fs::file_type::directory;
    if (S_ISFIFO(mode)) return fs::file_type::fifo;
    if (S_ISCHR(mode)) return fs::file_type::character;
    if (S_ISBLK(mode)) return fs::file_type::block;
    if (S_ISSOCK(mode)) return fs::file_type::socket;
    return fs::file_type::unknown;
}

// Closes on every path out; writers close explicitly, since close can report a late write error.
class Fd {
public:
    explicit Fd(int fd) : fd_(fd) {}
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    ~Fd() {
        if (fd_ >= 0) ::close(fd_);
    }
    int get() const { return fd_; }
    // Gives up the descriptor before closing it, so the destructor finds -1 and does not close the
    // same number again, which might by then belong to another open file.
    int close() { return ::close(std::exchange(fd_, -1)); }

private:
    int fd_;
};

// write may accept fewer bytes than offered, so each pass drops what was taken and offers the
// rest; an interrupted call is repeated. On false, errno still holds the cause for the caller's
// message.
bool writeAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

// Where a write to `path` lands: through every link to the path it finally names.
std::optional<fs::path> followLinks(fs::path path, std::string& error) {
    // The hop limit ends a cycle of links, which would otherwise loop forever. A path that does
    // not exist is not a symlink, so it is returned as it is, and a new file can be created there.
    for (int hops = 0; hops < 40; ++hops) {
        std::error_code ec;
        if (!fs::is_symlink(path, ec)) return path;
        const fs::path target = fs::read_symlink(path, ec);
        if (ec) {
            error = "cannot read the link " + path.string() + ": " + ec.message();
            return std::nullopt;
        }
        // A relative link counts from the directory that holds it: data/save pointing to real/save
        // becomes data/real/save.
        path = target.is_absolute() ? target : path.parent_path() / target;
    }
    error = "too many symbolic links from " + path.string();
    return std::nullopt;
}

// Must match the two eight-digit groups that replaceFile prints, or stale temporaries would no
// longer be recognised.
constexpr std::size_t kTempTagLength = 16;  // hex digits between "<name>." and ".tmp"

bool isTemporaryOf(const std::string& name, const std::string& target) {
    // For the target save.json the length must be 9 + 1 + 16 + 4 = 30, as in
    // save.json.0123456789abcdef.tmp. Checking it first keeps the index and offsets below in
    // range.
    if (name.size() != target.size() + 1 + kTempTagLength + 4) return false;
    if (name.compare(0, target.size(), target) != 0 || name[target.size()] != '.') return false;
    if (name.compare(name.size() - 4, 4, ".tmp") != 0) return false;
    const auto tag = std::string_view(name).substr(target.size() + 1, kTempTagLength);
    return std::all_of(tag.begin(), tag.end(), [](char c) { return std::isxdigit(static_cast<unsigned char>(c)); });
}

// A crash between creating a temporary and renaming it leaves one behind; nothing else names it.
void removeStaleTemporaries(const fs::path& dir, const std::string& targetName, const fs::path& keep) {
    std::error_code ec;
    // Errors are not reported: a directory that cannot be listed just ends the cleanup, as the
    // replacement itself has already succeeded.
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        const fs::path& p = it->path();
        if (p != keep && isTemporaryOf(p.filename().string(), targetName)) fs::remove(p, ec);
    }
}

}  // namespace

const char* describeFileType(fs::file_type type) {
    switch (type) {
        case fs::file_type::directory: return "a directory";
        case fs::file_type::fifo: return "a FIFO";
        case fs::file_type::block:
        case fs::file_type::character: return "a device";
        case fs::file_type::socket: return "a socket";
        default: return "not a regular file";
    }
}

FileReadResult readRegularFile(const fs::path& path, std::size_t limit) {
    using Status = FileReadResult::Status;
    // Non-blocking, so opening a FIFO returns at once and the type check below refuses it.
    Fd fd(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    if (fd.get() < 0) {
        if (errno == ENOENT) return {Status::Missing, {}, path.string() + " does not exist"};
        return {Status::Unreadable, {}, describe("cannot open", path, errno)};
    }
    struct stat st {};
    // Asks the descriptor, not the path, so the type and size belong to the very file that is read
    // below, even if the path is renamed over meanwhile.
    if (::fstat(fd.get(), &st) != 0) return {Status::Unreadable, {}, describe("cannot read", path, errno)};
    if (!S_ISREG(st.st_mode)) {
        return {Status::NotAFile, {}, path.string() + " is " + describeFileType(typeOf(st.st_mode)) + ", not a file"};
    }
    const std::string tooLarge = path.string() + " is larger than " + std::to_string(limit) + " bytes";
    if (static_cast<std::uintmax_t>(st.st_size) > limit) return {Status::TooLarge, {}, tooLarge};

    // One byte past the size fstat gave, so a file that grew since is still caught at the limit.
    std::string bytes(static_cast<std::size_t>(st.st_size) + 1, '\0');
    std::size_t used = 0;
    for (;;) {
        // A full buffer means there may be more. With a limit of 10 and a file first seen as 4
        // bytes, the buffer goes 5, 10, 11; filling all 11 proves the file is over the limit.
        if (used == bytes.size()) {
            if (bytes.size() > limit) return {Status::TooLarge, {}, tooLarge};
            bytes.resize(std::min(bytes.size() * 2, limit + 1));
        }
        const ssize_t n = ::read(fd.get(), bytes.data() + used, bytes.size() - used);
        if (n < 0) {
            if (errno == EINTR) continue;
            return {Status::Unreadable, {}, describe("cannot read", path, errno)};
        }
        if (n == 0) break;
        used += static_cast<std::size_t>(n);
    }
    // Trims the spare byte, and also the tail if the file shrank after its size was taken.
    bytes.resize(used);
    return {Status::Read, std::move(bytes), {}};
}

std::string replaceFile(const fs::path& requested, std::string_view bytes) {
    std::string error;
    const auto target = followLinks(requested, error);
    if (!target) return error;
    struct stat st {};
    const bool exists = ::stat(target->c_str(), &st) == 0;
    if (exists && !S_ISREG(st.st_mode)) {
        return target->string() + " is " + describeFileType(typeOf(st.st_mode)) + ", not a file";
    }

    const fs::path dir = target->parent_path().empty() ? fs::path(".") : target->parent_path();
    const std::string name = target->filename().string();
    std::random_device entropy;
    fs::path tmp;
    int raw = -1;
    // Only a name that is already taken leads to another try; a different error, such as a missing
    // directory, would fail the same way each time and returns at once.
    for (int attempt = 0; attempt < 16 && raw < 0; ++attempt) {
        char tag[kTempTagLength + 1];
        std::snprintf(tag, sizeof tag, "%08x%08x", entropy(), entropy());
        tmp = dir / (name + "." + tag + ".tmp");
        raw = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
        if (raw < 0 && errno != EEXIST) return describe("cannot create", tmp, errno);
    }
    if (raw < 0) return "cannot find a free temporary name beside " + target->string();
    Fd file(raw);
    auto fail = [&](const char* what) {
        // The message is built first because close and unlink may overwrite errno. After a failed
        // close the descriptor is already -1 and is not closed twice.
        std::string why = describe(what, tmp, errno);
        if (file.get() >= 0) file.close();
        ::unlink(tmp.c_str());
        return why;
    };
    // The new file gets the old one's permissions, as an editor's save does: a private file stays private.
    if (exists && ::fchmod(file.get(), st.st_mode & 07777) != 0) return fail("cannot set the permissions of");
    if (!writeAll(file.get(), bytes)) return fail("cannot write");
    // The bytes must reach the disk before the rename does; otherwise a crash could leave the
    // target's name on an empty or partial file.
    if (::fsync(file.get()) != 0) return fail("cannot sync");
    if (file.close() != 0) return fail("cannot close");
    if (::rename(tmp.c_str(), target->c_str()) != 0) return fail("cannot rename");
    // From here the new contents are in place, so failing to open or sync the directory is not
    // returned as an error.
    Fd dirFd(::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (dirFd.get() >= 0) ::fsync(dirFd.get());  // makes the rename itself survive a power cut
    removeStaleTemporaries(dir, name, tmp);
    return {};
}

}  // namespace engine
