#pragma once
// Where `play` reads its commands from: the terminal, a pipe or a script, as a stream that waits
// for input the way a game between frames should. Before it blocks it flushes what the last
// command printed (a program driving `play` through a pipe sees the answer before it asks
// again), and while it waits it commits pending preferences when they fall due, so a session
// killed while it waits for a command loses no more than while it plays.

#include <functional>
#include <iosfwd>
#include <streambuf>
#include <string>

namespace engine {
class Runtime;
}

namespace app {

class CommandInput : public std::streambuf {
public:
    // Reads `fd` (not owned, not closed). `runtime` gives the runtime playing now, which a
    // relaunch replaces.
    CommandInput(int fd, std::function<engine::Runtime&()> runtime, std::ostream& out);

    // Why reading stopped early, or empty when the input simply ended.
    const std::string& error() const { return error_; }

protected:
    int_type underflow() override;

private:
    void waitForInput();

    int fd_;
    std::function<engine::Runtime&()> runtime_;
    std::ostream& out_;
    std::string error_;
    char buffer_[4096];
};

}  // namespace app
