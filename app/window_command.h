#pragma once
// `offroad window`: the session `play` runs, in a resizable window and in real time (60 frames of
// game time a second, paced by the wall clock), drawn every frame. A mouse click is a tap, a held
// drag is a finger, a touch screen gives several fingers; closing the window quits as `quit`
// does. With no display it says so and exits 2; without a drawing context for the window, or with
// a font (OFFROAD_FONT, DejaVu Sans when unset) that cannot be read, 1.
//
// A script (--script FILE) plays as the program's own input: its play commands run as `play`
// runs them, and beside them
//   wait SECONDS   play on, drawing, for SECONDS of game time
//   click X Y      a mouse click at the window's pixel (from its top left)
//   click NAME     a mouse click where the window shows the named on-screen object, or the
//                  scene object of that name where the camera shows it (the hook post, a rock)
//   mouse-drag X Y DX DY SECONDS | mouse-drag NAME DX DY SECONDS
//                  the button down there, moved by DX, DY window pixels, held SECONDS, let go
//   close          close the window, as its close button does
// so a click lands through the same mapping as the mouse's. After the script the window plays on
// until it is closed. Unpaced, frames follow each other as fast as they draw: the same game
// frame for frame (each is 1/60 s of game time), sooner.

#include "app/play_program.h"

#include <glm/glm.hpp>

#include <filesystem>
#include <optional>

namespace app {

// A window of `size` (window units, from the top left) drawn with `drawable` pixels, which show
// the virtual screen of `screen` pixels (from the bottom left) fitted and letterboxed: a window
// point's virtual pixel and back. A window with no size maps everything to (0, 0).
struct WindowView {
    glm::ivec2 size{0}, drawable{0}, screen{1920, 1080};
    glm::vec2 toVirtual(glm::vec2 windowPoint) const;
    glm::vec2 toWindow(glm::vec2 virtualPixel) const;
};

// The program's exit code: 0, 1 (no context, a font that cannot be read, the data directory busy,
// preferences not stored), 2 (no display, the script unreadable) or 3 (a script command failed).
int windowCommand(PlayStart start, const std::optional<std::filesystem::path>& script, bool unpaced = false);

}  // namespace app
