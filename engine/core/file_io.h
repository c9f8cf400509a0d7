#pragma once
// Whole-file reads and replacements that hold up against what a data directory may contain:
// a FIFO or device where a file should be, a planted link, a file far larger than expected.

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

// "a directory", "a FIFO", "a device", "a socket", else "not a regular file"; for refusals.
const char* describeFileType(std::filesystem::file_type type);

struct FileReadResult {
    enum class Status {
        Read,
        Missing,     // nothing there (or a dangling link)
        NotAFile,    // a directory, FIFO, device...: refused without blocking
        TooLarge,    // more than the limit
        Unreadable,  // there, but opening or reading failed
    };
    Status status = Status::Missing;
    std::string bytes;    // when Read
    std::string message;  // why, for every other status
};

// Reads a regular file (links followed) of at most `limit` bytes. Never blocks on a FIFO and never
// holds more than the limit and a byte, even when the file grows while it is read.
FileReadResult readRegularFile(const std::filesystem::path& path, std::size_t limit);

// Replaces `target` with `bytes` so that a crash leaves the old contents or the new, never a mix. A
// link is followed and its final target replaced (the link stays, as editors do); a target that
// exists and is not a regular file is refused; the new file keeps the permissions of the one it
// replaces. The bytes go to a temporary of a unique name beside the target, created exclusively and
// never through a link, then synced and renamed over it; temporaries that earlier crashed
// replacements of the same target left behind are removed. Returns why it failed, or an empty
// string; on failure the target is left as it was.
std::string replaceFile(const std::filesystem::path& target, std::string_view bytes);

}  // namespace engine
