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

// The font the canvases' texts are drawn in: the file OFFROAD_FONT names, DejaVu Sans when unset.
std::string fontSetting();
// Why texts cannot be drawn in the font in `file` ("cannot read the font FILE (...)"), or an
// empty string.
std::string fontProblem(const std::string& file);

// Pictures of a runtime's screen, drawn off screen in the font of fontSetting(). The context is
// made on the first picture and kept; one that cannot be made is not tried again, nor a font
// that cannot be read. Whatever context was current before a picture is current after it.
class Snapshots {
public:
    static constexpr int kMaxSide = 8192;

    Snapshots();
    ~Snapshots();
    Snapshots(const Snapshots&) = delete;
    Snapshots& operator=(const Snapshots&) = delete;

    // Makes the drawing context and reads the font, so a program can refuse to start without
    // them; the reason it could not, or an empty string.
    std::string prepare();
    // Writes what `runtime`'s screen shows now; the reason it could not, or an empty string.
    // `launch` tells one runtime from the next (a relaunch's may live at the same address).
    std::string write(engine::Runtime& runtime, int launch, const std::filesystem::path& file, int width, int height);

private:
    struct Drawing;
    std::unique_ptr<Drawing> drawing_;
};

// `launch`: the program's launch the session plays.
void addSnapshotCommand(PlaySession& play, int launch);

}  // namespace app
