#include "app/save_commands.h"

#include "game/core/car_pref_data.h"
#include "game/core/save_codec.h"
#include "game/core/save_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <random>
#include <optional>
#include <string>
#include <utility>

namespace app {

namespace {

namespace fs = std::filesystem;

std::string describe(const char* what, const fs::path& path, int err) {
    return std::string(what) + " " + path.string() + ": " + std::strerror(err);
}

// What a path is when it is not a regular file, for the refusal.
const char* kindOf(mode_t mode) {
    if (S_ISDIR(mode)) return "a directory";
    if (S_ISFIFO(mode)) return "a FIFO";
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
    if (S_ISSOCK(mode)) return "a socket";
    return "not a regular file";
}

// Where a write to `path` lands: a symbolic link is followed to what it names, so the link stays
// and its target is replaced, as editors do.
std::optional<fs::path> followLinks(fs::path path, std::string& error) {
    for (int hops = 0; hops < 40; ++hops) {
        std::error_code ec;
        if (!fs::is_symlink(path, ec)) return path;
        const fs::path target = fs::read_symlink(path, ec);
        if (ec) {
            error = "cannot read the link " + path.string() + ": " + ec.message();
            return std::nullopt;
        }
        path = target.is_absolute() ? target : path.parent_path() / target;
    }
    error = "too many symbolic links from " + path.string();
    return std::nullopt;
}

class Fd {
public:
    explicit Fd(int fd) : fd_(fd) {}
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    ~Fd() {
        if (fd_ >= 0) ::close(fd_);
    }
    int get() const { return fd_; }
    int close() { return ::close(std::exchange(fd_, -1)); }

private:
    int fd_;
};

// Writes `bytes` to a new file of a unique name beside `target` and renames it over `target`.
// The temporary is created exclusively and never through a link, so nothing planted under its
// name is followed or overwritten.
std::string replaceFile(const fs::path& target, std::string_view bytes) {
    const fs::path dir = target.parent_path().empty() ? fs::path(".") : target.parent_path();
    std::random_device entropy;
    fs::path tmp;
    int fd = -1;
    for (int attempt = 0; attempt < 16 && fd < 0; ++attempt) {
        char suffix[32];
        std::snprintf(suffix, sizeof suffix, ".%08x%08x.tmp", entropy(), entropy());
        tmp = dir / (target.filename().string() + suffix);
        fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
        if (fd < 0 && errno != EEXIST) return describe("cannot create", tmp, errno);
    }
    if (fd < 0) return "cannot find a free temporary name beside " + target.string();
    Fd file(fd);
    auto fail = [&](const char* what) {
        std::string error = describe(what, tmp, errno);
        if (file.get() >= 0) file.close();
        ::unlink(tmp.c_str());
        return error;
    };
    while (!bytes.empty()) {
        const ssize_t n = ::write(file.get(), bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return fail("cannot write");
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    if (::fsync(file.get()) != 0) return fail("cannot sync");
    if (file.close() != 0) return fail("cannot close");
    if (::rename(tmp.c_str(), target.c_str()) != 0) return fail("cannot rename");
    Fd dirFd(::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (dirFd.get() >= 0) ::fsync(dirFd.get());  // makes the rename survive a power cut
    return {};
}

// Reads all of `in`, or stops within a chunk past `limit` (the caller refuses that), so endless
// input never grows memory.
std::string readAtMost(std::istream& in, std::size_t limit) {
    std::string text;
    char chunk[64 * 1024];
    while (text.size() <= limit) {
        in.read(chunk, sizeof chunk);
        if (in.gcount() <= 0) break;
        text.append(chunk, static_cast<std::size_t>(in.gcount()));
        if (!in) break;  // the end of the input
    }
    return text;
}

}  // namespace

int saveDumpCommand(const fs::path& file, std::ostream& out, std::ostream& err) {
    // The reader would block on a FIFO until someone writes to it; refuse what is not a file.
    struct stat st {};
    if (::stat(file.c_str(), &st) != 0) {
        if (errno == ENOENT) {
            err << "no save: " << file.string() << " does not exist\n";
        } else {
            err << "no save: " << describe("cannot open", file, errno) << '\n';
        }
        return 1;
    }
    if (!S_ISREG(st.st_mode)) {
        err << "no save: " << file.string() << " is " << kindOf(st.st_mode) << ", not a save file\n";
        return 1;
    }
    auto result = game::readSaveFile(file);
    if (!result.record) {
        err << "no save";
        if (!result.message.empty()) err << ": " << result.message;
        err << '\n';
        return 1;
    }
    out << game::carPrefDataToJson(*result.record) << '\n';
    return 0;
}

int saveWriteCommand(const fs::path& file, std::istream& in, std::ostream&, std::ostream& err) {
    std::string error;
    const auto target = followLinks(file, error);
    if (!target) {
        err << error << '\n';
        return 1;
    }
    struct stat st {};
    if (::stat(target->c_str(), &st) == 0 && !S_ISREG(st.st_mode)) {
        err << "refused: " << target->string() << " is " << kindOf(st.st_mode) << ", not a save file\n";
        return 1;
    }

    const std::string text = readAtMost(in, game::kMaxSaveFileBytes);
    if (text.size() > game::kMaxSaveFileBytes) {
        err << "refused: the JSON record is larger than a save file can be (" << game::kMaxSaveFileBytes
            << " bytes)\n";
        return 2;
    }
    auto parsed = game::carPrefDataFromJson(text);
    if (!parsed.record) {
        err << "bad JSON record: " << parsed.error << '\n';
        return 2;
    }
    const std::string bytes = game::encodeSave(*parsed.record);
    if (bytes.size() > game::kMaxSaveFileBytes) {  // the reader would turn it away
        err << "refused: the record is too large for a save file (" << bytes.size() << " bytes)\n";
        return 2;
    }
    if (error = replaceFile(*target, bytes); !error.empty()) {
        err << error << '\n';
        return 1;
    }
    return 0;
}

}  // namespace app
