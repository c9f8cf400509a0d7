#include "game/core/save_file.h"

#include "game/core/save_codec.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <system_error>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace game {

namespace {

std::string describe(const char* what, const std::filesystem::path& path, int err) {
    return std::string(what) + " " + path.string() + ": " + std::strerror(err);
}

// Closes on every path out, so no early return leaks the descriptor.
class Fd {
public:
    explicit Fd(int fd) : fd_(fd) {}
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    ~Fd() {
        if (fd_ >= 0) ::close(fd_);
    }
    int get() const { return fd_; }
    // Closing can report a late write error, so writers close explicitly and check.
    int close() {
        int rc = ::close(fd_);
        fd_ = -1;
        return rc;
    }

private:
    int fd_;
};

bool writeAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

// Makes the rename itself survive a power cut; a failure here loses nothing already written.
void syncDirectory(const std::filesystem::path& dir) {
    Fd fd(::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (fd.get() >= 0) ::fsync(fd.get());
}

}  // namespace

SaveResult writeSaveFile(const std::filesystem::path& path, const CarPrefData& record) {
    const std::string bytes = encodeSave(record);
    // Never write a file the reader would turn away.
    if (bytes.size() > kMaxSaveFileBytes) {
        return {"record too large to save to " + path.string() + " (" + std::to_string(bytes.size()) + " bytes)"};
    }
    std::filesystem::path tmp = path;
    tmp += ".tmp";
    Fd fd(::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644));
    if (fd.get() < 0) return {describe("cannot create", tmp, errno)};
    auto fail = [&](const char* what) {
        SaveResult result{describe(what, tmp, errno)};
        if (fd.get() >= 0) fd.close();
        ::unlink(tmp.c_str());
        return result;
    };
    if (!writeAll(fd.get(), bytes)) return fail("cannot write");
    if (::fsync(fd.get()) != 0) return fail("cannot sync");
    if (fd.close() != 0) return fail("cannot close");
    if (::rename(tmp.c_str(), path.c_str()) != 0) return fail("cannot rename");
    syncDirectory(path.parent_path());
    return {};
}

SaveReadResult readSaveFile(const std::filesystem::path& path) {
    std::error_code ec;
    const auto status = std::filesystem::status(path, ec);
    if (status.type() == std::filesystem::file_type::not_found) return {};
    if (ec) return {SaveReadStatus::Unreadable, std::nullopt, "cannot open " + path.string() + ": " + ec.message()};

    Fd fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (fd.get() < 0) return {SaveReadStatus::Unreadable, std::nullopt, describe("cannot open", path, errno)};
    struct stat st {};
    if (::fstat(fd.get(), &st) != 0) return {SaveReadStatus::Unreadable, std::nullopt, describe("cannot read", path, errno)};
    if (st.st_size > static_cast<off_t>(kMaxSaveFileBytes)) {
        return {SaveReadStatus::Damaged, std::nullopt, path.string() + " is larger than a save file can be"};
    }

    // Read one byte past the limit so a file that grew since fstat is still caught.
    std::string bytes(static_cast<std::size_t>(st.st_size) + 1, '\0');
    std::size_t used = 0;
    for (;;) {
        if (used == bytes.size()) {
            if (bytes.size() > kMaxSaveFileBytes) break;
            bytes.resize(std::min(bytes.size() * 2, kMaxSaveFileBytes + 1));
        }
        ssize_t n = ::read(fd.get(), bytes.data() + used, bytes.size() - used);
        if (n < 0) {
            if (errno == EINTR) continue;
            return {SaveReadStatus::Unreadable, std::nullopt, describe("cannot read", path, errno)};
        }
        if (n == 0) break;
        used += static_cast<std::size_t>(n);
    }
    bytes.resize(used);

    auto decoded = decodeSave(bytes);
    if (!decoded.record) {
        return {SaveReadStatus::Damaged, std::nullopt, path.string() + " is not a save file: " + decoded.error};
    }
    return {SaveReadStatus::Loaded, std::move(decoded.record), {}};
}

}  // namespace game
