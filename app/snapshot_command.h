#pragma once
// `snapshot FILE [WIDTH HEIGHT]`: what the screen shows now, drawn off screen (no display needed)
// and written as a PNG, 1920x1080 unless a size is given. The drawing context is made on the
// first snapshot of a session and kept for the next.

#include <filesystem>
#include <memory>
#include <string>

namespace engine {
class Runtime;
}

namespace app {

class PlaySession;

// Pictures of a runtime's screen, drawn off screen. The context is made on the first picture and
// kept; one that cannot be made is not tried again.
class Snapshots {
public:
    static constexpr int kMaxSide = 8192;

    Snapshots();
    ~Snapshots();
    Snapshots(const Snapshots&) = delete;
    Snapshots& operator=(const Snapshots&) = delete;

    // Writes what `runtime`'s screen shows now; the reason it could not, or an empty string.
    std::string write(engine::Runtime& runtime, const std::filesystem::path& file, int width, int height);

private:
    struct Drawing;
    std::unique_ptr<Drawing> drawing_;
};

void addSnapshotCommand(PlaySession& play);

}  // namespace app
