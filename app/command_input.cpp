/*
 * Feeds stream readers from a file descriptor: once the buffer is used up, underflow flushes,
 * waits in poll, then reads one chunk. The wait asks for the runtime anew on each round and goes
 * back to polling after a commit. A failed read is kept as text and ends the stream for good.
 */
#include "app/command_input.h"

#include "engine/core/runtime.h"

#include <cerrno>
#include <cmath>
#include <cstring>
#include <ostream>
#include <utility>

#include <poll.h>
#include <unistd.h>

namespace app {

CommandInput::CommandInput(int fd, std::function<engine::Runtime&()> runtime, std::ostream& out)
    : fd_(fd), runtime_(std::move(runtime)), out_(out) {}

void CommandInput::waitForInput() {
    for (;;) {
        engine::Runtime& runtime = runtime_();
        const auto due = runtime.preferencesDueIn();
        // Rounded up so that poll does not wake just before the commit is due and spin: 0.0004 s
        // gives 1 ms, not 0. -1 waits without limit.
        const int timeout = due ? static_cast<int>(std::ceil(*due * 1000.0)) : -1;
        pollfd p{fd_, POLLIN, 0};
        const int ready = ::poll(&p, 1, timeout);
        if (ready < 0 && errno == EINTR) continue;
        if (ready != 0) return;  // input, its end, or an error the read reports
        runtime.commitPreferencesWhenDue();
    }
}

CommandInput::int_type CommandInput::underflow() {
    if (gptr() < egptr()) return traits_type::to_int_type(*gptr());
    if (!error_.empty()) return traits_type::eof();
    out_.flush();
    waitForInput();
    ssize_t n;
    while ((n = ::read(fd_, buffer_, sizeof buffer_)) < 0 && errno == EINTR) {
    }
    if (n < 0) error_ = std::strerror(errno);
    if (n <= 0) return traits_type::eof();
    setg(buffer_, buffer_, buffer_ + n);
    return traits_type::to_int_type(*gptr());
}

}  // namespace app
